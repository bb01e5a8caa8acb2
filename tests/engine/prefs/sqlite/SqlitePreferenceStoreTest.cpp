// The SQLite store on its file: values surviving a reopen, what a flush writes, and
// failed writes.
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <variant>

#include "engine/base/Log.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace {

using engine::PrefValue;
using engine::SqlitePreferenceStore;

/// Values equal bit for bit, so -0 and 0 differ.
bool SameBits(const PrefValue& a, const PrefValue& b) {
    // The kinds are compared first because std::get<float>(b) below throws when b holds another
    // kind.
    if (a.index() != b.index()) {
        return false;
    }
    // Plain == would call -0 and 0 equal, so floats are compared as 32-bit patterns: 0x80000000
    // for -0 against 0x00000000 for 0.
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Picks the setter from the kind the variant holds, so one table can mix kinds. Whatever is
// neither int nor float falls to SetString, so a further kind in PrefValue must get its own branch
// here.
void Set(engine::PreferenceStore& store, const std::string& key, const PrefValue& value) {
    std::visit(
        [&](const auto& v) {
            using Type = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<Type, int>) {
                store.SetInt(key, v);
            } else if constexpr (std::is_same_v<Type, float>) {
                store.SetFloat(key, v);
            } else {
                store.SetString(key, v);
            }
        },
        value);
}

// Gives each test its own folder and store path. Tests open stores themselves, since most of them
// close, reopen or change the file from outside.
class SqlitePreferenceStoreTest : public testing::Test {
  protected:
    SqlitePreferenceStoreTest() { engine::Log::SetEchoToStderr(false); }
    ~SqlitePreferenceStoreTest() override { engine::Log::SetEchoToStderr(true); }

    /// The stored value of `key` as a raw connection sees it, or none.
    std::optional<long long> RawInt(const std::string& key) {
        // A separate connection sees what was committed, not what a store still holds in memory.
        // The key is pasted into the SQL text, so it must not contain a single quote.
        prefs_test::RawDatabase raw(path);
        // Counting first tells a missing row apart from a row whose value happens to be 0.
        if (raw.QueryInt("SELECT count(*) FROM prefs WHERE key = '" + key + "'") == 0) {
            return std::nullopt;
        }
        return raw.QueryInt("SELECT value FROM prefs WHERE key = '" + key + "'");
    }

    prefs_test::TempFolder folder;
    // Built from `folder`, so it has to stay declared after it.
    std::filesystem::path path = folder / "prefs.sqlite3";
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopeningBitForBit) {
    // The strings with a NUL inside are built with an explicit length; without it "a\0b" would end
    // after the "a". 1.00000012f is the next float above 1, so losing even the last bit on the way
    // to the file would show.
    const std::vector<engine::PreferenceEntry> values{
        {"IntMin", std::numeric_limits<int>::min()},
        {"IntMax", std::numeric_limits<int>::max()},
        {"MinusOne", -1},
        {"Tenth", 0.1f},
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"FloatMax", std::numeric_limits<float>::max()},
        {"FloatLowest", std::numeric_limits<float>::lowest()},
        {"MinusZero", -0.0f},
        {"JustAboveOne", 1.00000012f},
        {"Empty", std::string()},
        {"Unicode", std::string("Caf\xC3\xA9 \xF0\x9F\x95\xBA")},
        {"WithNul", std::string("a\0b", 3)},
        {"Long", std::string(100000, 'x')},
        {std::string("key\0nul", 7), 5},
    };
    {
        SqlitePreferenceStore store(path);
        for (const auto& [key, value] : values) {
            Set(store, key, value);
        }
        store.Flush();
    }
    const SqlitePreferenceStore reopened(path);
    const auto entries = reopened.Entries();
    // The keys are distinct, so equal counts plus finding each key below prove that nothing was
    // lost or added. The order of the entries is not tested here.
    ASSERT_EQ(entries.size(), values.size());
    for (const auto& [key, value] : values) {
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const auto& entry) { return entry.first == key; });
        ASSERT_NE(found, entries.end()) << key;
        EXPECT_TRUE(SameBits(found->second, value)) << key;
    }
}

TEST_F(SqlitePreferenceStoreTest, ChangesOfEveryKindReachTheFileIncludingOnDestruction) {
    {
        // The delete, the overwrite and the new key after the flush are left for the destructor to
        // write, which is why the store lives in its own block.
        SqlitePreferenceStore store(path);
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetInt("C", 3);
        store.Flush();
        store.DeleteKey("B");
        store.SetInt("C", 30);
        store.SetString("D", "four");
    }
    {
        SqlitePreferenceStore store(path);
        const std::vector<engine::PreferenceEntry> expected{
            {"A", 1}, {"C", 30}, {"D", std::string("four")}};
        EXPECT_EQ(store.Entries(), expected);
        // The wipe and the set after it are pending together. Only E may remain, so the wipe must
        // not swallow a later set, nor may the older rows survive it.
        store.DeleteAll();
        store.SetFloat("E", 5);
    }
    const SqlitePreferenceStore store(path);
    // The whole number 5 has to come back as a float: a variant holding int 5 would not compare
    // equal.
    const std::vector<engine::PreferenceEntry> expected{{"E", 5.0f}};
    EXPECT_EQ(store.Entries(), expected);
}

TEST_F(SqlitePreferenceStoreTest, EachFlushWritesEachChangedKeyOnce) {
    // Opening a store first creates the prefs table, which the triggers below need.
    SqlitePreferenceStore(path).Flush();
    {
        prefs_test::RawDatabase raw(path);
        // Each row inserted, updated or deleted adds one to writes.n, so the test counts real row
        // changes instead of trusting the store's own account.
        raw.Exec(
            "CREATE TABLE writes(n INTEGER); INSERT INTO writes VALUES(0);"
            "CREATE TRIGGER counted_insert AFTER INSERT ON prefs "
            "BEGIN UPDATE writes SET n = n + 1; END;"
            "CREATE TRIGGER counted_update AFTER UPDATE ON prefs "
            "BEGIN UPDATE writes SET n = n + 1; END;"
            "CREATE TRIGGER counted_delete AFTER DELETE ON prefs "
            "BEGIN UPDATE writes SET n = n + 1; END;");
    }
    SqlitePreferenceStore store(path);
    const struct {
        const char* frame;
        std::function<void()> sets;
        long long rows;
    } frames[] = {
        {"1000 sets of one key",
         [&] {
             for (int i = 0; i < 1000; ++i) {
                 store.SetInt("Score", i);
             }
         },
         1},
        {"nothing changed", [] {}, 0},
        {"three keys, one set twice",
         [&] {
             store.SetInt("A", 1);
             store.SetFloat("B", 2);
             store.SetString("C", "3");
             store.SetInt("A", 4);
         },
         3},
        {"set then deleted",
         [&] {
             // Score is already in the file from the first frame, so setting and deleting it comes
             // down to one deleted row.
             store.SetInt("Score", 5);
             store.DeleteKey("Score");
         },
         1},
    };
    // The counter is never reset, so each frame is judged by its difference from the last. The
    // totals run 1, 1, 4, 5.
    long long before = 0;
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.frame);
        frame.sets();
        store.Flush();
        const long long after = prefs_test::RawDatabase(path).QueryInt("SELECT n FROM writes");
        EXPECT_EQ(after - before, frame.rows);
        before = after;
    }
    EXPECT_EQ(RawInt("A"), 4);
    EXPECT_EQ(RawInt("Score"), std::nullopt);
}

TEST_F(SqlitePreferenceStoreTest, AFlushWithNothingChangedDoesNotTouchTheDatabase) {
    SqlitePreferenceStore store(path);
    store.SetInt("Level", 3);
    store.Flush();
    const std::filesystem::path wal = path.string() + "-wal";
    const std::string walBefore = prefs_test::ReadBytes(wal);
    const std::string fileBefore = prefs_test::ReadBytes(path);
    // An empty log would make the comparison further down prove nothing.
    ASSERT_FALSE(walBefore.empty());

    // With another connection holding the write lock, any attempt to write would fail
    // and be logged.
    prefs_test::RawDatabase other(path);
    other.Exec("BEGIN IMMEDIATE");
    engine::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        store.Flush();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(prefs_test::ReadBytes(wal), walBefore);
    EXPECT_EQ(prefs_test::ReadBytes(path), fileBefore);

    // The counterpart to the quiet flushes: a real change under the same lock does log an error,
    // so the silence before meant that no write was tried.
    store.SetInt("Level", 4);
    store.Flush();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // Releases the lock before the store is destroyed with Level 4 still unsaved.
    other.Exec("ROLLBACK");
}

TEST_F(SqlitePreferenceStoreTest, AFlushThatCannotWriteKeepsEverythingForTheNext) {
    SqlitePreferenceStore store(path);
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.Flush();

    prefs_test::RawDatabase other(path);
    other.Exec("BEGIN IMMEDIATE");
    // The pending work mixes a wipe with sets, so the failed flush has to remember both, and that
    // the wipe came first.
    store.DeleteAll();
    store.SetInt("A", 10);
    store.SetInt("C", 3);
    engine::LogCapture log;
    store.Flush();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path.string()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "locked"));
    other.Exec("ROLLBACK");
    // The file still holds the old state in full; a wipe that got through without its sets would
    // have lost A and B.
    EXPECT_EQ(RawInt("A"), 1);
    EXPECT_EQ(RawInt("B"), 2);
    EXPECT_EQ(RawInt("C"), std::nullopt);

    store.Flush();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(RawInt("A"), 10);
    // B was never set again, so its absence shows that the wipe itself was kept for the second
    // flush.
    EXPECT_EQ(RawInt("B"), std::nullopt);
    EXPECT_EQ(RawInt("C"), 3);
}

TEST_F(SqlitePreferenceStoreTest, AKeyThatCannotBeWrittenDoesNotCostTheOthers) {
    SqlitePreferenceStore store(path);
    prefs_test::RawDatabase raw(path);
    // RAISE(ABORT) undoes just the refused statement and leaves the transaction open, so the other
    // rows can still be committed.
    raw.Exec(
        "CREATE TRIGGER refuse_bad BEFORE INSERT ON prefs WHEN NEW.key = 'Bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END;");
    store.SetInt("Good1", 1);
    store.SetInt("Bad", 2);
    store.SetInt("Good2", 3);
    engine::LogCapture log;
    store.Flush();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Bad\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused by test"));
    EXPECT_EQ(RawInt("Good1"), 1);
    EXPECT_EQ(RawInt("Good2"), 3);
    EXPECT_EQ(RawInt("Bad"), std::nullopt);

    // Nothing is set again before this flush, so Bad reaches the file only if the store kept it
    // pending.
    raw.Exec("DROP TRIGGER refuse_bad");
    store.Flush();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(RawInt("Bad"), 2);
}

TEST_F(SqlitePreferenceStoreTest, StoredNonFiniteFloatsReadAsTheDefaultWithOneWarningEach) {
    {
        SqlitePreferenceStore store(path);
        // The rows are first written as ordinary floats, so that only their values are wrong after
        // the updates below.
        store.SetFloat("Infinite", 1);
        store.SetFloat("NotANumber", 1);
        store.SetFloat("TooBig", 1);
    }
    {
        prefs_test::RawDatabase raw(path);
        // SQLite keeps NaN as NULL; 1e999 reads as infinity; 1e300 is beyond a float.
        raw.Exec(
            "UPDATE prefs SET value = -1e999 WHERE key = 'Infinite';"
            "UPDATE prefs SET value = NULL WHERE key = 'NotANumber';"
            "UPDATE prefs SET value = 1e300 WHERE key = 'TooBig';");
    }
    SqlitePreferenceStore store(path);
    engine::LogCapture log;
    for (const char* key : {"Infinite", "NotANumber", "TooBig"}) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        // Two reads with different defaults show that the caller's default is returned each time
        // and not remembered. Six reads in total may give just three warnings.
        EXPECT_EQ(store.GetFloat(key, 7), 7) << key;
        EXPECT_EQ(store.GetFloat(key, 8), 8) << key;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("\"") + key + "\""));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    store.SetFloat("Infinite", 2);
    EXPECT_EQ(store.GetFloat("Infinite"), 2);
}

TEST_F(SqlitePreferenceStoreTest, RowsThatDoNotFitTheirKindAreSkippedWithAWarning) {
    SqlitePreferenceStore(path).SetInt("Fine", 1);
    {
        prefs_test::RawDatabase raw(path);
        // 4294967296 is 2^32, which does not fit an int and would become 0 if it were merely cut
        // to 32 bits.
        raw.Exec(
            "INSERT INTO prefs VALUES('TextAsInt', 0, 'seven'), ('Huge', 0, 4294967296),"
            "('BlobAsString', 2, x'00ff'), ('UnknownKind', 9, 1);");
    }
    // Capturing starts before the store is opened, so warnings given during opening are counted
    // too.
    engine::LogCapture log;
    const SqlitePreferenceStore store(path);
    EXPECT_EQ(store.Entries(), (std::vector<engine::PreferenceEntry>{{"Fine", 1}}));
    for (const char* key : {"TextAsInt", "Huge", "BlobAsString", "UnknownKind"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("\"") + key + "\"")) << key;
    }
}

}  // namespace
