// The browser's save: the records the page hands in, the batches handed out, and the checks
// on an import, with the hostile texts that once broke the page's save.
#include "engine/prefs/BrowserRecords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceTransfer.h"

namespace {

using engine::PreferenceEntry;
using engine::PrefValue;
using Json = nlohmann::json;

class BrowserRecordsTest : public testing::Test {
  protected:
    // Many of these tests provoke warnings on purpose. The echo is a global setting, so the
    // destructor turns it back on for the tests that follow.
    BrowserRecordsTest() { engine::Log::SetEchoToStderr(false); }
    ~BrowserRecordsTest() override { engine::Log::SetEchoToStderr(true); }
};

/// `text` as records of one key "k".
std::string RecordOf(std::string_view member) {
    // `member` goes in as it stands, neither quoted nor checked, so a test can pass any JSON
    // value, valid as a record or not.
    return R"({"k": )" + std::string(member) + "}";
}

/// Brackets `depth` deep around a 1.
std::string Nested(std::size_t depth) {
    // `Nested(2)` is "[[1]]". The text is valid JSON at any depth, so only its depth or its type
    // can make a reader turn it away.
    return std::string(depth, '[') + "1" + std::string(depth, ']');
}

/// What an import refused says; a test failure when it was taken instead.
std::string ImportRefusal(std::string_view backup) {
    try {
        engine::BrowserImportBatch(backup);
    } catch (const engine::PreferenceTransferError& error) {
        return error.what();
    }
    // Marks the test as failed but does not stop it; the empty text returned then fails the
    // caller's comparison as well.
    ADD_FAILURE() << "imported";
    return {};
}

TEST_F(BrowserRecordsTest, RecordsOfEachKindLoadAsStored) {
    const std::vector<PreferenceEntry> entries = engine::ReadBrowserRecords(
        R"({"Arealvl": {"int": -2147483648}, "Currency0": {"float": 0.10000000149011612},
            "LevelList": {"string": "é,\u0001"}, "Top": {"int": 2147483647}})");
    const std::vector<PreferenceEntry> expected = {{"Arealvl", std::numeric_limits<int>::min()},
                                                   {"Currency0", 0.1f},
                                                   {"LevelList", std::string("é,\x01")},
                                                   {"Top", std::numeric_limits<int>::max()}};
    EXPECT_EQ(entries, expected);
}

TEST_F(BrowserRecordsTest, ARecordOfAnotherFormIsLeftOutNamingItsKey) {
    // Each is one step off a good record. 2147483648 is one above the largest int, 4294967295
    // would become -1 if it were cut to 32 bits, and 1e39 is beyond the largest float, about
    // 3.4e38. The nested value is deep enough to exhaust the stack of a reader that recurses.
    const std::string records[] = {
        R"({"int": 2147483648})",
        R"({"int": 4294967295})",
        R"({"int": 18446744073709551615})",
        R"({"int": 1.5})",
        R"({"float": 1e39})",
        R"({"float": "1"})",
        R"({"string": 5})",
        R"({"int": 1, "float": 1})",
        R"({"blob": 1})",
        R"([1])",
        R"({"int": )" + Nested(100000) + "}",
    };
    for (const std::string& record : records) {
        engine::LogCapture log;
        EXPECT_TRUE(engine::ReadBrowserRecords(RecordOf(record)).empty()) << record;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, R"(record "k")")) << record;
    }
}

TEST_F(BrowserRecordsTest, TextThatIsNoObjectLoadsNothing) {
    for (const std::string& text : {std::string("[]"), std::string("{"), std::string(""),
                                    std::string("\"x\""), Nested(100000)}) {
        engine::LogCapture log;
        // Only the first 20 characters go into a failure message, as the nested text is 200,001
        // long.
        EXPECT_TRUE(engine::ReadBrowserRecords(text).empty()) << text.substr(0, 20);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1U);
    }
}

TEST_F(BrowserRecordsTest, SpecialNamesAreKeysLikeAnyOther) {
    const std::vector<PreferenceEntry> entries = engine::ReadBrowserRecords(
        R"({"__proto__": {"int": 7}, "constructor": {"string": "c"}, "": {"float": 1.5},
            "toString": {"int": 3}})");
    // Entries come back sorted by the bytes of their keys, not in the order of the text: the empty
    // key first, then "_", which sorts before the small letters.
    const std::vector<PreferenceEntry> expected = {
        {"", 1.5f}, {"__proto__", 7}, {"constructor", std::string("c")}, {"toString", 3}};
    EXPECT_EQ(entries, expected);
}

TEST_F(BrowserRecordsTest, RecordsUpToTheLimitLoadAndLongerOnesAreRefused) {
    // The length of the text around an empty string, 21 bytes. Filling the string with the limit
    // less this length makes the whole text exactly as long as the limit.
    const std::size_t frame = RecordOf(R"({"string": ""})").size();
    const std::string fits =
        RecordOf(R"({"string": ")" + std::string(engine::kBrowserSaveBytes - frame, 'x') + R"("})");
    ASSERT_EQ(fits.size(), engine::kBrowserSaveBytes);
    EXPECT_EQ(engine::ReadBrowserRecords(fits).size(), 1U);
    try {
        // A trailing space changes nothing in the JSON, so the length alone causes the refusal. It
        // is thrown, unlike unreadable text, which loads as empty with a warning. Both sizes in
        // the message round to 1.0 MB.
        engine::ReadBrowserRecords(fits + " ");
        ADD_FAILURE() << "loaded";
    } catch (const engine::PreferenceTransferError& error) {
        EXPECT_STREQ(error.what(),
                     "the saved game takes 1.0 MB, more than the 1.0 MB the game loads");
    }
}

TEST_F(BrowserRecordsTest, ABatchCarriesItsPutsAndDeletionsAndFloatsBitForBit) {
    engine::BrowserBatch batch(false);
    // A third has no exact binary form, so its last bits would show any loss on the way through
    // the text. They are compared as bits after going from JSON number to double to float.
    const float third = 1.0f / 3.0f;
    batch.Put("Money", third);
    batch.Put("Level", 3);
    batch.Put("Name\xff", std::string("a\xfe"));
    batch.Delete("Gone");
    const Json text = Json::parse(batch.Text());
    EXPECT_EQ(text["clear"], false);
    EXPECT_EQ(text["delete"], Json::array({"Gone"}));
    ASSERT_EQ(text["put"].size(), 3U);
    EXPECT_EQ(text["put"][0][1], "float");
    EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(text["put"][0][2].get<double>())),
              std::bit_cast<std::uint32_t>(third));
    EXPECT_EQ(text["put"][1], Json::array({"Level", "int", 3}));
    // Bytes that are not UTF-8 become replacement characters instead of losing the batch.
    EXPECT_EQ(text["put"][2], Json::array({"Name\xEF\xBF\xBD", "string", "a\xEF\xBF\xBD"}));
}

TEST_F(BrowserRecordsTest, AnImportBecomesABatchThatReplacesEveryRecord) {
    // The entries are put in key order, "__proto__", "a", "b", whatever the order in the backup.
    // With "clear" true, records missing from the backup do not survive the import.
    const Json batch = Json::parse(engine::BrowserImportBatch(
        R"({"b": {"int": 2}, "__proto__": {"string": "p"}, "a": {"float": 0.5}})"));
    EXPECT_EQ(batch["clear"], true);
    EXPECT_EQ(batch["delete"], Json::array());
    EXPECT_EQ(batch["put"], Json::parse(R"([["__proto__", "string", "p"], ["a", "float", 0.5],
                                            ["b", "int", 2]])"));
}

TEST_F(BrowserRecordsTest, HostileImportsAreRefusedOrTakenWithoutHarm) {
    const std::size_t limit = engine::kBrowserSaveBytes;
    EXPECT_EQ(ImportRefusal(RecordOf(R"({"string": ")" + std::string(2 * limit, 'x') + R"("})")),
              "the file is 2.0 MB, more than the 1.0 MB a saved game may take");
    // Spaces alone are no JSON object, yet the refusal names the size, so the length is checked
    // before the text is parsed.
    EXPECT_EQ(ImportRefusal(std::string(50 * limit, ' ')),
              "the file is 50.0 MB, more than the 1.0 MB a saved game may take");
    // 400,001 brackets and digits stay below the size limit, so this text reaches the parser and
    // must be refused for what it holds, without running out of stack.
    EXPECT_EQ(ImportRefusal(RecordOf(R"({"int": )" + Nested(200000) + "}")),
              R"(entry "k": "int" is not a 32-bit integer)");
    EXPECT_EQ(ImportRefusal(Nested(200000)), "the backup is not a JSON object of entries");
    // A key of 300,000 bytes fits the text; it is the page that measures the records it
    // makes, where each of these bytes takes six characters.
    std::string hexKey;
    // Two hex digits stand for one byte, so 300,000 rounds make 600,000 characters of text for a
    // key of 300,000 bytes, each of value 1.
    for (int i = 0; i < 300000; ++i) {
        hexKey += "01";
    }
    const Json batch = Json::parse(
        engine::BrowserImportBatch(R"({"long": {"key": {"hex": ")" + hexKey + R"("}, "int": 1}})"));
    ASSERT_EQ(batch["put"].size(), 1U);
    EXPECT_EQ(batch["put"][0][0].get<std::string>(), std::string(300000, '\x01'));
}

TEST_F(BrowserRecordsTest, ABadBackupIsRefusedAsAnImportRefusesIt) {
    EXPECT_EQ(ImportRefusal(R"({"k": {"int": 1, "float": 2}})"),
              R"(entry "k": must be an object with exactly one of "int", "float" or "string")");
    // A plain JSON parse into an object would keep just one of the two values, so the repeated key
    // has to be caught while the text is being read.
    EXPECT_EQ(ImportRefusal(R"({"k": {"int": 1}, "k": {"int": 2}})"),
              R"(entry "k": appears more than once)");
}

}  // namespace
