// Save backups: the export format, exact round trips, the checks on import, and reset.
#include "engine/prefs/PreferenceTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "PrefsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"

namespace {

using engine::PreferenceEntry;
using engine::PrefValue;

/// What an import refused says; a test failure when it imported instead.
std::string RefusalOf(engine::PreferenceStore& store, std::string_view backup) {
    // Catches the one error type that an import is meant to refuse with; another exception passes
    // through and fails the test.
    try {
        engine::ImportPreferences(store, backup);
    } catch (const engine::PreferenceTransferError& error) {
        return error.what();
    }
    // ADD_FAILURE does not return, which lets it be used in a function with a result. The empty
    // string that follows matches none of the expected messages.
    ADD_FAILURE() << "imported";
    return {};
}

class PreferenceTransferTest : public testing::Test {
  protected:
    PreferenceTransferTest() { engine::Log::SetEchoToStderr(false); }
    ~PreferenceTransferTest() override { engine::Log::SetEchoToStderr(true); }

    prefs_test::TempFolder folder;
    std::filesystem::path path = folder / "prefs.sqlite3";
};

TEST_F(PreferenceTransferTest, ExportWritesEachEntryWithItsKindSortedByKey) {
    engine::MemoryPreferenceStore store;
    store.SetString("Name", "x");
    store.SetInt("Level", 0);
    store.SetFloat("Currency0", 12.5f);
    store.SetFloat("Tenth", 0.1f);

    const std::string text = engine::ExportPreferences(store);

    // Comparing parsed values leaves spacing and line breaks free. A parsed object sorts its keys,
    // though, so it cannot show the order in the text, which is why the positions are compared
    // separately below.
    EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(R"({
        "Currency0": {"float": 12.5}, "Level": {"int": 0}, "Name": {"string": "x"},
        "Tenth": {"float": 0.1}})"));
    EXPECT_LT(text.find("Currency0"), text.find("Level"));
    EXPECT_LT(text.find("Level"), text.find("Name"));
    // The float nearest to 0.1 is about 0.100000001490116 when widened to a double. The export has
    // to write the short form that still reads back as the same float.
    EXPECT_NE(text.find("0.1\n"), std::string::npos) << text;
}

TEST_F(PreferenceTransferTest, ImportRestoresAnExportBitForBitAndReplacesWhatWasThere) {
    engine::MemoryPreferenceStore source;
    // Listed in key order, because the restored entries come sorted and are compared by index. The
    // numbers sit at the edges of their types: the smallest and largest float, the float just
    // below 1, and 16777215, which is 2^24 - 1.
    const std::vector<PreferenceEntry> values{
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"FloatMax", std::numeric_limits<float>::max()},
        {"IntMin", std::numeric_limits<int>::min()},
        {"MinusZero", -0.0f},
        {"NearOne", 0.99999994f},
        {"Odd", 16777215.0f},
        {"Pi", 3.14159274f},
        {"Quote", std::string("say \"hi\"\n\tbye")},
        {"Unicode", std::string("\xC3\xA9\xF0\x9F\x92\x83")},
    };
    for (const auto& [key, value] : values) {
        // The variant's type picks the setter, so each value is stored as the kind it has in the
        // list.
        if (const int* i = std::get_if<int>(&value)) {
            source.SetInt(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            source.SetFloat(key, *f);
        } else {
            source.SetString(key, std::get<std::string>(value));
        }
    }
    {
        engine::SqlitePreferenceStore target(path);
        // One key that the backup lacks and one that it holds with another value. They are flushed
        // first, so the import has to remove or replace entries that were already saved.
        target.SetInt("Leftover", 1);
        target.SetFloat("Pi", 3);
        target.Flush();
        engine::ImportPreferences(target, engine::ExportPreferences(source));
    }
    // The target was closed at the end of the block, so this reads what the import left in the
    // file.
    const engine::SqlitePreferenceStore reopened(path);
    const auto restored = reopened.Entries();
    // Fails if Leftover survived, and also keeps the loop below from indexing past the end.
    ASSERT_EQ(restored.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].first);
        EXPECT_EQ(restored[i].first, values[i].first);
        if (const float* f = std::get_if<float>(&values[i].second)) {
            ASSERT_TRUE(std::holds_alternative<float>(restored[i].second));
            // Comparing the bits and not the values tells -0.0f from 0.0f, which are equal to ==.
            // The same goes for a rounding in the last place.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(restored[i].second)),
                      std::bit_cast<std::uint32_t>(*f));
        } else {
            EXPECT_EQ(restored[i].second, values[i].second);
        }
    }
}

TEST_F(PreferenceTransferTest, ImportAcceptsEveryWellFormedEntry) {
    engine::MemoryPreferenceStore store;
    // The two ints are the exact limits of 32 bits. A whole number such as 12 is accepted as a
    // float, and 0.1000000000001 is rounded to the nearest float, which is 0.1f. The empty key and
    // the empty string are ordinary entries.
    engine::ImportPreferences(store, R"({
        "IntMax": {"int": 2147483647}, "IntMin": {"int": -2147483648},
        "WholeFloat": {"float": 12}, "FloatMax": {"float": 3.4028235e38},
        "Rounded": {"float": 0.1000000000001}, "Empty": {"string": ""},
        "": {"int": 5}})");
    const std::vector<PreferenceEntry> expected{
        {"", 5},
        {"Empty", std::string()},
        {"FloatMax", std::numeric_limits<float>::max()},
        {"IntMax", std::numeric_limits<int>::max()},
        {"IntMin", std::numeric_limits<int>::min()},
        {"Rounded", 0.1f},
        {"WholeFloat", 12.0f},
    };
    EXPECT_EQ(store.Entries(), expected);
    // An import replaces the whole store, so a valid backup without entries empties it and is not
    // refused.
    engine::ImportPreferences(store, "{}");
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(PreferenceTransferTest, ABadBackupIsRefusedNamingTheEntryAndChangesNothing) {
    // Apart from the first two, each backup also holds a good entry A. An import that wrote
    // entries while still checking would leave that one in the store. 2147483648 and -2147483649
    // lie one past the int limits, and 1e39 fits a double but not a float.
    const struct {
        const char* backup;
        const char* message;
    } cases[] = {
        {R"([{"Level": {"int": 1}}])", "the backup is not a JSON object of entries"},
        {R"("text")", "the backup is not a JSON object of entries"},
        {R"({"A": {"int": 1}, "Level": {"int": 2147483648}})",
         R"(entry "Level": "int" is not a 32-bit integer)"},
        {R"({"A": {"int": 1}, "Level": {"int": -2147483649}})",
         R"(entry "Level": "int" is not a 32-bit integer)"},
        {R"({"A": {"int": 1}, "Level": {"int": 1.5}})",
         R"(entry "Level": "int" is not a 32-bit integer)"},
        {R"({"A": {"int": 1}, "Level": {"int": "3"}})",
         R"(entry "Level": "int" is not a 32-bit integer)"},
        {R"({"A": {"int": 1}, "Speed": {"float": "fast"}})",
         R"(entry "Speed": "float" is not a finite 32-bit number)"},
        {R"({"A": {"int": 1}, "Speed": {"float": 1e39}})",
         R"(entry "Speed": "float" is not a finite 32-bit number)"},
        {R"({"A": {"int": 1}, "Speed": {"float": null}})",
         R"(entry "Speed": "float" is not a finite 32-bit number)"},
        {R"({"A": {"int": 1}, "Name": {"string": 5}})",
         R"(entry "Name": "string" is not a string)"},
        {R"({"A": {"int": 1}, "X": {"int": 1, "float": 2}})",
         R"(entry "X": must be an object with exactly one of "int", "float" or "string")"},
        {R"({"A": {"int": 1}, "X": {}})",
         R"(entry "X": must be an object with exactly one of "int", "float" or "string")"},
        {R"({"A": {"int": 1}, "X": 3})",
         R"(entry "X": must be an object with exactly one of "int", "float" or "string")"},
        {R"({"A": {"int": 1}, "X": {"bool": true}})", R"(entry "X": unknown kind "bool")"},
        {R"({"Level": {"int": 1}, "A": {"int": 1}, "Level": {"int": 2}})",
         R"(entry "Level": appears more than once)"},
    };
    engine::MemoryPreferenceStore store;
    store.SetInt("Kept", 1);
    store.SetString("Also", "kept");
    // One copy serves every case: since no refused import may change the store, it never needs
    // resetting inside the loop.
    const auto before = store.Entries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backup);
        // The whole message is compared, so both the entry's name and the reason have to be exact.
        EXPECT_EQ(RefusalOf(store, c.backup), c.message);
        EXPECT_EQ(store.Entries(), before);
    }
}

TEST_F(PreferenceTransferTest, InvalidJsonIsRefusedWithWhereItGoesWrong) {
    const struct {
        const char* backup;
        const char* position;
    } cases[] = {
        {R"({"Level": {"int": 1})", "line 1, column 21"},
        {"{\n  \"Level\": {\"int\": 1},\n  oops\n}", "line 3, column 3"},
        {"", "line 1, column 1"},
    };
    engine::MemoryPreferenceStore store;
    store.SetInt("Kept", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backup);
        const std::string message = RefusalOf(store, c.backup);
        // rfind with position 0 can match at the very start alone, so this tests for a prefix.
        EXPECT_EQ(message.rfind("not valid JSON: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.position), std::string::npos) << message;
        EXPECT_EQ(store.GetInt("Kept"), 1);
    }
}

TEST_F(PreferenceTransferTest, TextThatIsNotUtf8IsExportedAsItsBytesAndImportedToTheSame) {
    // Different ways of not being UTF-8: bytes that start no character, a lone continuation byte,
    // an encoded surrogate and an overlong form. The accented letter and the plain entry are
    // valid, and so show that such text keeps its ordinary form.
    const std::vector<PreferenceEntry> values{
        {"Name", std::string("Night \xFF Owl\xC3")},
        {std::string("Lone\x80Key"), 4},
        {std::string("\xED\xA0\x80"), std::string("surrogate key, UTF-8 value \xC3\xA9")},
        {"Overlong", std::string("\xC0\xAF")},
        {"Plain", std::string("fine")},
    };
    {
        engine::SqlitePreferenceStore source(path);
        for (const auto& [key, value] : values) {
            // The list holds ints and strings alone, so whatever is not an int can be read as a
            // string.
            if (const int* i = std::get_if<int>(&value)) {
                source.SetInt(key, *i);
            } else {
                source.SetString(key, std::get<std::string>(value));
            }
        }
    }
    const std::string text = engine::ExportPreferences(engine::SqlitePreferenceStore(path));
    const nlohmann::json backup = nlohmann::json::parse(text);
    // The hex is the value byte by byte: "Night " is 4e6967687420, then comes ff, " Owl" is
    // 204f776c, and c3 ends it.
    EXPECT_EQ(backup["Name"],
              nlohmann::json::parse(R"({"string": {"hex": "4e6967687420ff204f776cc3"}})"));
    // JSON member names must be text, so the bad byte appears as a backslash, x80, and the real
    // bytes go into "key" beside the value. The import has to take the key from there and not from
    // the shown name.
    EXPECT_EQ(backup["Lone\\x80Key"],
              nlohmann::json::parse(R"({"int": 4, "key": {"hex": "4c6f6e65804b6579"}})"));
    EXPECT_EQ(backup["Plain"], nlohmann::json::parse(R"({"string": "fine"})"));

    engine::MemoryPreferenceStore target;
    target.SetInt("Leftover", 1);
    engine::ImportPreferences(target, text);
    auto expected = values;
    // The list above is not in byte order, while Entries returns its keys sorted.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(target.Entries(), expected);
}

TEST_F(PreferenceTransferTest, AShownNameNeverTakesTheNameOfARealKey) {
    engine::MemoryPreferenceStore source;
    // This key is five ordinary characters: A, a backslash, x, f, f. The next one is A and the
    // byte FF, which would be shown in just that way. Both must get a place in the JSON object, or
    // one entry would be lost.
    source.SetInt("A\\xff", 1);
    source.SetInt(std::string("A\xFF"), 2);
    const std::string text = engine::ExportPreferences(source);
    engine::MemoryPreferenceStore target;
    engine::ImportPreferences(target, text);
    EXPECT_EQ(target.Entries(), source.Entries());
}

TEST_F(PreferenceTransferTest, EscapedEntriesThatDoNotReadAreRefused) {
    // "4g" has a character that is no hex digit, and "414" has an odd number of digits and so no
    // whole bytes. A "key" without a value beside it does not count as a kind. In the last case
    // hex 41 is the letter A, so entry B is really a second A, which shows that duplicates are
    // judged by the decoded key.
    const struct {
        const char* backup;
        const char* message;
    } cases[] = {
        {R"({"A": {"int": 1, "key": {"hex": "4g"}}})",
         R"(entry "A": "key" is not {"hex": "..."} with the key's bytes)"},
        {R"({"A": {"int": 1, "key": "41"}})",
         R"(entry "A": "key" is not {"hex": "..."} with the key's bytes)"},
        {R"({"A": {"string": {"hex": "414"}}})",
         R"(entry "A": "string" is neither a string nor {"hex": "..."} with its bytes)"},
        {R"({"A": {"string": {"bytes": "41"}}})",
         R"(entry "A": "string" is neither a string nor {"hex": "..."} with its bytes)"},
        {R"({"A": {"key": {"hex": "41"}}})",
         R"(entry "A": must be an object with exactly one of "int", "float" or "string")"},
        {R"({"A": {"int": 1}, "B": {"int": 2, "key": {"hex": "41"}}})",
         R"(entry "A": appears more than once)"},
    };
    engine::MemoryPreferenceStore store;
    store.SetInt("Kept", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backup);
        EXPECT_EQ(RefusalOf(store, c.backup), c.message);
        // The outer parentheses keep the commas inside the braces from being read as separators of
        // the macro's arguments.
        EXPECT_EQ(store.Entries(), (std::vector<PreferenceEntry>{{"Kept", 1}}));
    }
}

TEST_F(PreferenceTransferTest, ANumberBeyondTheRangeOfADoubleIsRefusedAsInvalidJson) {
    engine::MemoryPreferenceStore store;
    store.SetInt("Kept", 1);
    // These exceed even a double, whose largest value is about 1.8e308, so the parser stops before
    // the kinds of the entries are looked at. That is why the message speaks of JSON and names no
    // entry, unlike the one for 1e39.
    for (const char* backup :
         {R"({"Currency0": {"float": 1e309}})", R"({"Level": {"int": -1e400}})"}) {
        SCOPED_TRACE(backup);
        const std::string message = RefusalOf(store, backup);
        EXPECT_EQ(message.rfind("not valid JSON: number overflow", 0), 0u) << message;
        EXPECT_EQ(store.GetInt("Kept"), 1);
    }
}

TEST_F(PreferenceTransferTest, ExportLeavesOutStoredNonFiniteFloatsWithAWarning) {
    // SetFloat refuses infinity, so a finite value is saved first and then changed in the file
    // through a raw connection. SQLite reads the literal 1e999 as infinity.
    engine::SqlitePreferenceStore(path).SetFloat("Broken", 1);
    prefs_test::RawDatabase(path).Exec("UPDATE prefs SET value = 1e999");
    const engine::SqlitePreferenceStore store(path);
    engine::LogCapture log;
    // The entry is left out and the export still succeeds, so one bad value does not stop the
    // backup of the others.
    EXPECT_EQ(nlohmann::json::parse(engine::ExportPreferences(store)), nlohmann::json::object());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Broken\""));
}

TEST_F(PreferenceTransferTest, ResetEmptiesTheStoreOnDisk) {
    {
        engine::SqlitePreferenceStore store(path);
        store.SetInt("Level", 3);
        store.SetString("Name", "x");
        store.Flush();
        engine::ResetPreferences(store);
        EXPECT_TRUE(store.Entries().empty());
        // A second connection looks at the file while the store is still open and no Flush has
        // followed the reset. The rows must therefore be gone from disk by the time
        // ResetPreferences returns.
        prefs_test::RawDatabase raw(path);
        EXPECT_EQ(raw.QueryInt("SELECT count(*) FROM prefs"), 0);
    }
    // Opening the file again shows that closing the store did not write old entries back.
    EXPECT_TRUE(engine::SqlitePreferenceStore(path).Entries().empty());
}

}  // namespace
