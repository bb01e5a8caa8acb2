// The store's write side against a failing disk: power cuts that lose what was not synced,
// a log that stays small, failed commits retried until they succeed, and a full disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/IntegrityCheck.h"

namespace {

using engine::LogLevel;
using engine::SqlitePreferenceStore;
using test_support::CutMode;
using test_support::FaultVfs;
using test_support::FileCall;

/// Limits the database of every connection opened while it lives to `pages` pages, the way
/// a full disk would; the last connection opened can be given room again.
class PageLimit {
  public:
    // SQLite calls the registered function for every connection opened in the process, which
    // reaches the store's private one. The limit is set before registering because Apply reads it.
    // The callback gets no pointer to this object, so the state is static and only one PageLimit
    // may live at a time.
    explicit PageLimit(int pages) {
        limit = pages;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Apply));
    }
    // Has to pass the same function pointer that was registered, or later tests would still open
    // limited databases.
    ~PageLimit() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Apply));
        opened = nullptr;
    }
    PageLimit(const PageLimit&) = delete;
    PageLimit& operator=(const PageLimit&) = delete;

    // The page limit belongs to a connection and is not stored in the file, so it must be raised
    // on the store's own connection. That one has to be still open and the last one opened.
    static void Lift() {
        sqlite3_exec(opened, "PRAGMA max_page_count=1000000", nullptr, nullptr, nullptr);
    }

  private:
    static int Apply(sqlite3* database, char**, const sqlite3_api_routines*) {
        opened = database;
        const std::string pragma = "PRAGMA max_page_count=" + std::to_string(limit);
        sqlite3_exec(database, pragma.c_str(), nullptr, nullptr, nullptr);
        // Any other result would make opening the connection fail.
        return SQLITE_OK;
    }

    static inline int limit = 0;
    static inline sqlite3* opened = nullptr;
};

class SqliteStoreFaultTest : public testing::Test {
  protected:
    SqliteStoreFaultTest() { engine::Log::SetEchoToStderr(false); }
    ~SqliteStoreFaultTest() override { engine::Log::SetEchoToStderr(true); }

    // The store reads time from `now`, so a test moves the clock by assigning to it. The lambda
    // holds `this`, so the store must not outlive the fixture.
    std::unique_ptr<SqlitePreferenceStore> Open() {
        auto store = std::make_unique<SqlitePreferenceStore>(path);
        store->UseClock([this] { return now; });
        return store;
    }

    // A log that does not exist counts as 0 bytes; the error_code overload keeps file_size from
    // throwing.
    std::uintmax_t LogSize() {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(path.string() + "-wal", missing);
        return missing ? 0 : size;
    }

    prefs_test::TempFolder folder;
    std::filesystem::path path = folder / "prefs.sqlite3";
    double now = 0;
    engine::LogCapture log;
};

TEST_F(SqliteStoreFaultTest, APowerCutLosesNothingSyncedAndNeverMixesStates) {
    // The fixed seed gives the same cuts on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const CutMode mode : test_support::allCutModes) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(std::string(test_support::NameOf(mode)) + " round " +
                         std::to_string(round));
            std::filesystem::remove_all(folder.Root());
            std::filesystem::create_directories(folder.Root());
            now = 0;
            {
                // The nested blocks fix the order: the store closes, the cut is applied to its
                // files, and the fault layer goes away before the file is opened again.
                FaultVfs vfs;
                {
                    auto store = Open();
                    store->SetInt("Synced", 1);
                    store->Flush();
                    // A second later the commit is copied into the file and synced.
                    now = 1.5;
                    store->Flush();
                    store->SetInt("Synced", 2);
                    store->SetInt("Unsynced", 2);
                    // The clock still stands at 1.5, so this commit is left unsynced and the cut
                    // may keep it or lose it.
                    store->Flush();
                    // The power goes at the next change to a file, so the commit of 3 cannot
                    // complete.
                    vfs.CutAtChange(1);
                    store->SetInt("Synced", 3);
                    store->SetInt("Lost", 3);
                    store->Flush();
                    EXPECT_TRUE(vfs.PowerIsOff());
                    EXPECT_TRUE(store->SavingFails());
                }
                vfs.ApplyCut(mode, random);
            }
            EXPECT_EQ(test_support::IntegrityVerdict(path), "ok");
            SqlitePreferenceStore reopened(path);
            EXPECT_FALSE(reopened.HasKey("Lost"));
            const int synced = reopened.GetInt("Synced");
            // This mode loses everything unsynced, so only the first commit can be left.
            if (mode == CutMode::Dropped) {
                EXPECT_EQ(synced, 1);
            }
            // Either the state before the last commit or the one after it, never a mixture.
            if (synced == 1) {
                EXPECT_FALSE(reopened.HasKey("Unsynced"));
            } else {
                EXPECT_EQ(synced, 2);
                EXPECT_EQ(reopened.GetInt("Unsynced"), 2);
            }
        }
    }
}

TEST_F(SqliteStoreFaultTest, TheLogStaysSmallWhenTheClockStandsStill) {
    auto store = Open();
    std::uintmax_t largest = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        for (int key = 0; key < 40; ++key) {
            // The letter moves on with each frame, so all 40 values really change and every flush
            // has something to write.
            store->SetString("Key" + std::to_string(key),
                             std::string(60, static_cast<char>('a' + (frame + key) % 26)));
        }
        store->Flush();
        // The peak is what counts, as the log may shrink again. 64 pages of 4096 bytes are 256 KB,
        // so the 320 KB bound leaves some room for frame headers and overshoot.
        largest = std::max(largest, LogSize());
    }
    // Left to SQLite the log would grow to 4 MB; here it stays near the schedule's 64 pages.
    EXPECT_LE(largest, 320u * 1024);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    store.reset();
    SqlitePreferenceStore reopened(path);
    // The last frame is 2999 and the key 39, together 3038; 3038 % 26 is 22, the letter "w".
    EXPECT_EQ(reopened.GetString("Key39"), std::string(60, static_cast<char>('a' + 3038 % 26)));
}

TEST_F(SqliteStoreFaultTest, AFailedCommitIsRetriedByTheNextFlushWithTheLogEmptiedFirst) {
    for (const int code : {SQLITE_IOERR, SQLITE_FULL}) {
        SCOPED_TRACE(code);
        std::filesystem::remove_all(folder.Root());
        std::filesystem::create_directories(folder.Root());
        // A capture of its own for each code, so the counts below start from zero both times.
        engine::LogCapture lines;
        FaultVfs vfs;
        {
            auto store = Open();
            store->SetInt("Before", 1);
            store->Flush();
            // From the first write on, every write fails until StopFailing.
            vfs.Fail(FileCall::Write, 1, code, true);
            for (int frame = 0; frame < 100; ++frame) {
                store->SetInt("During", frame);
                store->Flush();
                now += 1.0 / 60;
            }
            EXPECT_TRUE(store->SavingFails());
            // At least one failure per frame shows that each flush really tried again, though only
            // one error is logged for all of them.
            EXPECT_GE(vfs.FailuresGiven(), 100u);
            vfs.StopFailing();
            // Nothing new is set before this flush; it has to succeed with the changes kept from
            // the failed ones.
            store->Flush();
            EXPECT_FALSE(store->SavingFails());
            EXPECT_EQ(lines.Count(LogLevel::Error), 1u);
            EXPECT_EQ(lines.Count(LogLevel::Info), 1u);
            EXPECT_TRUE(lines.Contains(LogLevel::Info, "works again"));
        }
        SqlitePreferenceStore reopened(path);
        EXPECT_EQ(reopened.GetInt("Before"), 1);
        EXPECT_EQ(reopened.GetInt("During"), 99);
    }
}

TEST_F(SqliteStoreFaultTest, AFullDatabaseKeepsTheChangesUntilThereIsRoomAgain) {
    {
        // Written before the limit applies, so the table and one row are already there when the
        // space runs out.
        SqlitePreferenceStore store(path);
        store.SetInt("Old", 1);
    }
    PageLimit limit(3);
    {
        auto store = Open();
        // 200 values of 100 characters are 20,000 bytes of text, more than three pages of 4096
        // bytes can hold.
        for (int key = 0; key < 200; ++key) {
            store->SetString("Key" + std::to_string(key), std::string(100, 'x'));
        }
        for (int frame = 0; frame < 30; ++frame) {
            store->Flush();
            now += 1.0 / 60;
        }
        EXPECT_TRUE(store->SavingFails());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "full"));
        // Values that cannot be saved are still served from memory.
        EXPECT_EQ(store->GetString("Key199"), std::string(100, 'x'));

        PageLimit::Lift();
        store->Flush();
        EXPECT_FALSE(store->SavingFails());
    }
    EXPECT_EQ(test_support::IntegrityVerdict(path), "ok");
    SqlitePreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Old"), 1);
    for (int key = 0; key < 200; ++key) {
        EXPECT_EQ(reopened.GetString("Key" + std::to_string(key)), std::string(100, 'x'));
    }
}

}  // namespace
