// The rolling backup of a store and putting it back.
#include "engine/prefs/sqlite/StoreBackup.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"

namespace {

using engine::SqlitePreferenceStore;
namespace fs = std::filesystem;

class StoreBackupTest : public testing::Test {
  protected:
    StoreBackupTest() { engine::Log::SetEchoToStderr(false); }
    ~StoreBackupTest() override { engine::Log::SetEchoToStderr(true); }

    // The temporary store is destroyed at the end of the statement, so the level is written and
    // the file closed before the next step.
    void SaveLevel(int level) { SqlitePreferenceStore(path).SetInt("Level", level); }
    static int LevelIn(const fs::path& file) {
        return static_cast<int>(
            prefs_test::RawDatabase(file).QueryInt("SELECT value FROM prefs WHERE key = 'Level'"));
    }

    /// Files in the folder whose names start with `prefix`.
    std::vector<fs::path> Named(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.Root())) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // "starts with" test.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    prefs_test::TempFolder folder;
    fs::path path = folder / "prefs.sqlite3";
    fs::path newest = folder / "prefs.sqlite3.bak";
    fs::path older = folder / "prefs.sqlite3.bak.1";
};

TEST_F(StoreBackupTest, EachBackupBecomesTheNewestAndTheOneBeforeItTheOlder) {
    // After level 2 the newest holds 2 and the older 1; after level 3 they hold 3 and 2, and 1 is
    // gone.
    for (int level = 1; level <= 3; ++level) {
        SaveLevel(level);
        engine::WriteRollingBackup(path);
    }
    EXPECT_EQ(LevelIn(newest), 3);
    EXPECT_EQ(LevelIn(older), 2);
    EXPECT_TRUE(Named("prefs.sqlite3.bak.partial").empty());
    EXPECT_EQ(prefs_test::RawDatabase(newest).QueryInt("PRAGMA application_id"), 0x44434C50);
}

TEST_F(StoreBackupTest, ABackupWhileTheStoreIsOpenHoldsWhatItSaved) {
    SqlitePreferenceStore store(path);
    store.SetInt("Level", 9);
    // The level may now be only in the log beside the file, so a backup that copied the main file
    // alone could miss it.
    store.Flush();
    engine::WriteRollingBackup(path);
    EXPECT_EQ(LevelIn(newest), 9);
}

TEST_F(StoreBackupTest, RestoringSetsTheStoreAndItsLogAsideAndPutsTheBackupBack) {
    SaveLevel(4);
    engine::WriteRollingBackup(path);
    // The store moves on to 5 after the backup, so reading 4 at the end can only come from the
    // backup.
    SaveLevel(5);
    std::string damaged = prefs_test::ReadBytes(path);
    // Overwrites 64 bytes from offset 4096, leaving the file's header intact. The file must be at
    // least that long, or replace throws.
    damaged.replace(4096, 64, std::string(64, '\xA5'));
    prefs_test::WriteBytes(path, damaged);
    // A stale log has to move away with its store, since SQLite would otherwise find it beside the
    // restored file.
    prefs_test::WriteBytes(path.string() + "-wal", "a log left beside it");

    const engine::RestoredBackup restored = engine::RestoreBackup(path);

    EXPECT_EQ(restored.backup, newest);
    ASSERT_TRUE(restored.setAside.has_value());
    EXPECT_EQ(restored.setAside->filename().string().rfind("prefs.sqlite3.damaged-", 0), 0u);
    EXPECT_EQ(prefs_test::ReadBytes(*restored.setAside), damaged);
    EXPECT_EQ(prefs_test::ReadBytes(restored.setAside->string() + "-wal"), "a log left beside it");
    EXPECT_FALSE(fs::exists(path.string() + "-wal"));
    // Compared before a store opens the file, as opening it may change its bytes.
    EXPECT_EQ(prefs_test::ReadBytes(path), prefs_test::ReadBytes(newest));
    EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Level"), 4);
}

TEST_F(StoreBackupTest, ADamagedNewestBackupGivesWayToTheOlder) {
    SaveLevel(6);
    engine::WriteRollingBackup(path);
    SaveLevel(7);
    engine::WriteRollingBackup(path);
    prefs_test::WriteBytes(newest, "not a database at all, just some text that is long enough");
    // With no store file left there is nothing to set aside, so setAside must stay empty.
    fs::remove(path);

    const engine::RestoredBackup restored = engine::RestoreBackup(path);

    EXPECT_EQ(restored.backup, older);
    EXPECT_FALSE(restored.setAside.has_value());
    EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Level"), 6);
}

TEST_F(StoreBackupTest, WithoutAUsableBackupNothingChangesAndEachBackupIsNamed) {
    SaveLevel(8);
    // Only the newest backup exists, and it is junk; the older was never made, which gives the two
    // different reasons in the message.
    prefs_test::WriteBytes(newest, std::string(5000, 'x'));
    const std::string before = prefs_test::ReadBytes(path);
    try {
        engine::RestoreBackup(path);
        // Reached only if restoring did not throw.
        FAIL() << "restored";
    } catch (const engine::StoreBackupError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(newest.string()), std::string::npos) << message;
        EXPECT_NE(message.find(older.string() + "\": there is none"), std::string::npos) << message;
    }
    EXPECT_EQ(prefs_test::ReadBytes(path), before);
    EXPECT_TRUE(Named("prefs.sqlite3.damaged-").empty());
    EXPECT_TRUE(Named("prefs.sqlite3.restoring").empty());
}

TEST_F(StoreBackupTest, RestoringIsRefusedWhileAGameHasTheStoreOpen) {
    SaveLevel(1);
    engine::WriteRollingBackup(path);
    prefs_test::ChildProcess child({path.string(), "count", "Level"});
    // The child prints a number only after flushing it, so output proves that it has the store
    // open. Without this wait the restore could run before the child got that far.
    ASSERT_FALSE(child.ReadSome(std::chrono::seconds(10)).empty());
    EXPECT_THROW(engine::RestoreBackup(path), engine::StoreBackupError);
    // The refusal has to come before any file is moved.
    EXPECT_TRUE(Named("prefs.sqlite3.damaged-").empty());
}

}  // namespace
