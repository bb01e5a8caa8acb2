// A store whose file goes while it is open (deleted, its folder deleted, replaced) is
// noticed within a few seconds and at the final flush, said once, and written whole to its
// path again; where no file can be made there, saving fails until one can.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;

// Takes the file away from under an open store and checks that the values come back at its path.
// Time is the `now` member, read by the store through the clock given in Open(), so a test decides
// when the next look at the file is due. LevelIn() reads the file over a plain SQLite connection
// while the store is still open, which a second SqlitePreferenceStore could not do.
class VanishedStoreTest : public testing::Test {
  protected:
    VanishedStoreTest() { engine::Log::SetEchoToStderr(false); }
    ~VanishedStoreTest() override { engine::Log::SetEchoToStderr(true); }

    std::unique_ptr<SqlitePreferenceStore> Open() {
        auto store = std::make_unique<SqlitePreferenceStore>(path);
        store->UseClock([this] { return now; });
        store->SetInt("Level", 4);
        store->SetString("Name", "Mirror Ball");
        // Both values are on disk before a test removes the file, so finding them later means they
        // were written a second time.
        store->Flush();
        return store;
    }

    static long long LevelIn(const fs::path& file) {
        // If nothing was written back, this throws for want of a file or table instead of
        // returning a value.
        return prefs_test::RawDatabase(file).QueryInt(
            "SELECT value FROM prefs WHERE key = 'Level'");
    }

    prefs_test::TempFolder folder;
    fs::path path = folder / "club" / "prefs.sqlite3";
    double now = 0;
    engine::LogCapture log;
};

TEST_F(VanishedStoreTest, AFileGoneFromItsPathIsWrittenThereAnewOnce) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and get the path as an argument.
        void (*remove)(const fs::path& store);
    };
    const Case cases[] = {
        {"folder deleted", [](const fs::path& store) { fs::remove_all(store.parent_path()); }},
        {"file deleted", [](const fs::path& store) { fs::remove(store); }},
        {"file replaced by another store",
         [](const fs::path& store) {
             // Here the path still exists after the loss but leads to a different file, so a check
             // for existence alone would miss it. Level 99 would show if that file were kept.
             const fs::path other = store.parent_path() / "other.sqlite3";
             SqlitePreferenceStore(other).SetInt("Level", 99);
             fs::rename(other, store);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path.parent_path());
        now = 0;
        // The log is shared by the cases, so warnings are counted from here on.
        const std::size_t warningsBefore = log.Count(engine::LogLevel::Warning);
        auto store = Open();
        c.remove(path);
        store->SetInt("Level", 5);
        now = 1;
        store->Flush();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), warningsBefore) << "not looked at yet";
        now = 1 + SqlitePreferenceStore::fileCheckSeconds;
        store->Flush();
        EXPECT_FALSE(store->SavingFails());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), warningsBefore + 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "deleted or replaced"));
        ASSERT_TRUE(fs::exists(path));
        EXPECT_EQ(LevelIn(path), 5);
        // Once made again, it is the store's file: no more warnings.
        now = 10;
        store->SetInt("Level", 6);
        store->Flush();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), warningsBefore + 1);
        // The store has to be closed first, since a second opening beside it would be refused.
        store.reset();
        const SqlitePreferenceStore reopened(path);
        EXPECT_EQ(reopened.GetInt("Level"), 6);
        // Name was not set again after the loss, so it is back only if the whole store was written
        // and not just the pending change.
        EXPECT_EQ(reopened.GetString("Name"), "Mirror Ball");
    }
}

TEST_F(VanishedStoreTest, TheFinalFlushLooksAtTheFileWhateverTheTime) {
    auto store = Open();
    fs::remove_all(path.parent_path());
    // The clock still stands at 0 and no change is pending, yet the file must be looked for and
    // written.
    store->FinalFlush();
    EXPECT_EQ(LevelIn(path), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(VanishedStoreTest, WhereNoFileCanBeMadeSavingFailsUntilOneCan) {
    auto store = Open();
    fs::remove_all(path.parent_path());
    // A file where the folder was: the folder cannot be made again.
    prefs_test::WriteBytes(path.parent_path(), "in the way");
    store->SetInt("Level", 7);
    store->FinalFlush();
    EXPECT_TRUE(store->SavingFails());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    fs::remove(path.parent_path());
    // Moves the clock on by a full check interval, so this ordinary flush is due to look again;
    // the 7 set during the failure must still be pending.
    now = SqlitePreferenceStore::fileCheckSeconds;
    store->Flush();
    EXPECT_FALSE(store->SavingFails());
    EXPECT_EQ(LevelIn(path), 7);
}

}  // namespace
