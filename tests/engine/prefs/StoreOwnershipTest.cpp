// One writer per store, and no stale log or journal rolling it back: a second opening
// while another process holds the store, an earlier copy of the store's log put back after
// a kill, another copy's log, and a hot rollback journal made from an older copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceTransfer.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"
#include "engine/prefs/sqlite/StoreBackup.h"
#include "engine/prefs/sqlite/StoreLock.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;
using ::testing::HasSubstr;

// Opens stores that a live child holds, or that lie beside a log or journal not their own, and
// checks what the opening did to the values, the files and the log. The child prints the frames it
// has saved, so a test waits for its first line before acting, and kills and reaps it before an
// opening that should succeed. A temporary such as `SqlitePreferenceStore(path).SetInt(...)`
// writes and closes within one statement, which frees the store for the next opening.
class StoreOwnershipTest : public testing::Test {
  protected:
    StoreOwnershipTest() { engine::Log::SetEchoToStderr(false); }
    ~StoreOwnershipTest() override { engine::Log::SetEchoToStderr(true); }

    /// Files in the folder whose names start with `prefix`.
    std::vector<fs::path> Named(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.Root())) {
            // Searching backwards from position 0 can match only there, so this tests for a prefix
            // without scanning the whole name.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    /// A child counting "Frame" up on the store, once it has saved a few frames.
    static void WaitForFrames(prefs_test::ChildProcess& child, std::string& output) {
        // One read may bring only part of a line, so reads add up until a newline is there. A
        // failed ASSERT leaves just this helper, and the calling test goes on.
        while (output.find('\n') == std::string::npos) {
            const std::string more = child.ReadSome(std::chrono::seconds(10));
            ASSERT_FALSE(more.empty()) << "the child never reported a frame";
            output += more;
        }
    }

    prefs_test::TempFolder folder;
    fs::path path = folder / "prefs.sqlite3";
    engine::LogCapture log;
};

// The number on the last complete line; a line cut off by the read is ignored. For "1\n2\n3" the
// newlines are at 1 and 3, so parsing starts at 2 and gives 2. The output must hold at least one
// newline, which WaitForFrames sees to.
int LastReported(const std::string& output) {
    const std::size_t end = output.rfind('\n');
    const std::size_t start = output.rfind('\n', end - 1);
    return std::stoi(output.substr(start == std::string::npos ? 0 : start + 1));
}

TEST_F(StoreOwnershipTest, ASecondOpeningWhileAnotherProcessHoldsTheStoreIsRefusedNamingIt) {
    SqlitePreferenceStore(path).SetInt("Level", 3);
    engine::WriteRollingBackup(path);
    std::string output;
    {
        prefs_test::ChildProcess game({path.string(), "count", "Frame"});
        WaitForFrames(game, output);
        const std::string refusal =
            "this save is open in another game (pid " + std::to_string(game.Pid()) + ")";
        // The same file under two spellings: the refusal must not depend on how the path is
        // written.
        for (const fs::path& name : {path, fs::path(folder / "." / "prefs.sqlite3")}) {
            try {
                SqlitePreferenceStore second(name);
                ADD_FAILURE() << "opened beside the running game";
            } catch (const engine::StoreInUseError& error) {
                EXPECT_EQ(std::string(error.what()), refusal);
            }
        }
        try {
            engine::RestoreBackup(path);
            ADD_FAILURE() << "put back beside the running game";
        } catch (const engine::BackupStoreInUseError& error) {
            EXPECT_EQ(std::string(error.what()), refusal);
        }
        // Killed, the process leaves nothing locked.
        game.Kill();
        // Reaping makes sure the process has ended before the store is opened below, and clears
        // the pid so that the destructor does not signal it again.
        game.Wait();
    }
    const SqlitePreferenceStore store(path);
    EXPECT_EQ(store.GetInt("Level"), 3);
    EXPECT_GE(store.GetInt("Frame"), 1);
    EXPECT_TRUE(Named("prefs.sqlite3.damaged-").empty()) << "restore-backup changed nothing";
}

TEST_F(StoreOwnershipTest, TwoStoresInOneProcessExcludeEachOtherToo) {
    auto first = std::make_unique<SqlitePreferenceStore>(path);
    // POSIX record locks belong to a process and do not conflict within it, so exclusion between
    // processes does not by itself give this.
    EXPECT_THROW(SqlitePreferenceStore second(path), engine::StoreInUseError);
    first.reset();
    EXPECT_NO_THROW(SqlitePreferenceStore again(path));
}

TEST_F(StoreOwnershipTest, AnEarlierCopyOfTheLogPutBackAfterAKillIsSetAside) {
    prefs_test::ChildProcess game({path.string(), "count", "Frame"});
    std::string output;
    WaitForFrames(game, output);
    // Taken while the game saves, as a backup tool or a sync folder would.
    std::string copy;
    // A log that does not exist yet reads as empty, so the loop also waits for it to appear.
    // SQLite's log begins with a 32-byte header; a shorter copy would not even hold that.
    while (copy.size() < 32) {
        copy = prefs_test::ReadBytes(path.string() + "-wal");
    }
    output += game.ReadSome(std::chrono::milliseconds(50));
    const int reportedAtCopy = LastReported(output);
    // Long enough for the log to be copied into the file and restarted a few times.
    output += game.Read(std::chrono::milliseconds(1500));
    // Killed rather than closed: when the last connection closes normally, SQLite copies the log
    // into the file and deletes it. The old copy is written only after the process is gone, so
    // nothing can write over it.
    game.Kill();
    output += game.Read();
    game.Wait();
    prefs_test::WriteBytes(path.string() + "-wal", copy);

    const SqlitePreferenceStore store(path);
    // The copy may already hold one frame more than was reported. With 40 reported, 41 could still
    // come from the copy, so only 42 or above proves that later frames survived.
    EXPECT_GT(store.GetInt("Frame"), reportedAtCopy + 1) << "rolled back to the copy";
    ASSERT_EQ(Named("prefs.sqlite3-wal.rejected-").size(), 1u);
    EXPECT_EQ(prefs_test::ReadBytes(Named("prefs.sqlite3-wal.rejected-")[0]), copy);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "an earlier log of the store"));
}

TEST_F(StoreOwnershipTest, TheLogOfAnotherCopyOfTheStoreIsSetAside) {
    SqlitePreferenceStore(path).SetInt("Frame", 0);
    const fs::path other = folder / "other.sqlite3";
    fs::copy_file(path, other);
    prefs_test::ChildProcess game({path.string(), "count", "Frame"});
    std::string output;
    WaitForFrames(game, output);
    game.Kill();
    game.Wait();
    fs::copy_file(path.string() + "-wal", other.string() + "-wal");

    const SqlitePreferenceStore store(other);
    // The copy was made with Frame at 0, so a counted value would mean the foreign log was played
    // in. The default of -1 tells a lost key from a stored 0.
    EXPECT_EQ(store.GetInt("Frame", -1), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "another copy of the store"));
}

TEST_F(StoreOwnershipTest, AHotJournalFromAnOlderCopyIsSetAsideWithOneWarning) {
    SqlitePreferenceStore(path).SetInt("Level", 1);
    const std::string older = prefs_test::ReadBytes(path);
    SqlitePreferenceStore(path).SetInt("Level", 2);
    // A rollback journal holding every page of the older copy, as a crash in the middle of a
    // transaction on it would leave: SQLite plays it back over whatever file sits there.
    constexpr std::size_t pageSize = 4096;
    constexpr std::size_t sectorSize = 512;
    // SQLite's journal stores its integers with the high byte first: 4096 becomes the bytes 00 00
    // 10 00.
    const auto bigEndian = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    const std::uint32_t pages = static_cast<std::uint32_t>(older.size() / pageSize);
    // After the eight leading bytes come the record count, the checksum seed (0 here), the size of
    // the database in pages before the transaction, the sector size and the page size.
    std::string journal = std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + bigEndian(pages) +
                          bigEndian(0) + bigEndian(pages) + bigEndian(sectorSize) +
                          bigEndian(pageSize);
    // Those fields take 28 bytes; the first page record starts at the next sector boundary, so the
    // header is padded to 512.
    journal.resize(sectorSize, '\0');
    for (std::uint32_t page = 0; page < pages; ++page) {
        const std::string data = older.substr(page * pageSize, pageSize);
        std::uint32_t checksum = 0;
        // SQLite's journal checksum adds every 200th byte to the seed, counting down from the end
        // of the page: offsets 3896, 3696 and so on to 96, which is 20 bytes. With a wrong sum,
        // playback would stop at that record.
        for (int i = static_cast<int>(pageSize) - 200; i > 0; i -= 200) {
            checksum += static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
        }
        // Page numbers start at 1 in SQLite, hence the + 1.
        journal += bigEndian(page + 1) + data + bigEndian(checksum);
    }
    const fs::path journalPath = path.string() + "-journal";
    prefs_test::WriteBytes(journalPath, journal);
    const std::string newer = prefs_test::ReadBytes(path);
    {
        // The control: left to SQLite, the journal rolls a copy of the store back.
        const fs::path control = folder / "control.sqlite3";
        prefs_test::WriteBytes(control, newer);
        prefs_test::WriteBytes(control.string() + "-journal", journal);
        prefs_test::RawDatabase raw(control);
        // SQLite plays a hot journal back at the first read, not on opening, so the query sets it
        // off. Getting 1 shows the journal is valid, and that the 2 below is not owed to a
        // malformed one.
        EXPECT_EQ(raw.QueryInt("SELECT value FROM prefs WHERE key = 'Level'"), 1);
    }

    const SqlitePreferenceStore store(path);
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_FALSE(fs::exists(journalPath));
    ASSERT_EQ(Named("prefs.sqlite3-journal.rejected-").size(), 1u);
    EXPECT_EQ(prefs_test::ReadBytes(Named("prefs.sqlite3-journal.rejected-")[0]), journal);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "prefs.sqlite3-journal"));
}

TEST_F(StoreOwnershipTest, ALinkToAFileOfAnotherUserIsRefusedAndTheFileLeftAsItWas) {
    const fs::path theirs = folder / "theirs.sqlite3";
    SqlitePreferenceStore(theirs).SetInt("Level", 9);
    // Removed so that the check at the end can tell whether the refused opening made a new one.
    fs::remove(theirs.string() + ".lock");
    if (::chown(theirs.c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    const std::string before = prefs_test::ReadBytes(theirs);
    fs::create_symlink(theirs, path);
    try {
        SqlitePreferenceStore store(path);
        ADD_FAILURE() << "opened another user's file";
    } catch (const engine::UnusableStoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr("a file of another user"));
    }
    EXPECT_EQ(prefs_test::ReadBytes(theirs), before);
    EXPECT_FALSE(fs::exists(theirs.string() + ".lock")) << "nothing made beside it";
}

}  // namespace
