// Damaged and tampered store files, and write-ahead logs that are not the store's own:
// each either opens with what is good and a warning naming what was dropped, or is refused
// in one line and left byte for byte. Never a silent new game over an existing store.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>

#include "PrefsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"
#include "engine/prefs/sqlite/StoreBackup.h"
#include "engine/prefs/sqlite/StrayLog.h"

namespace {

using engine::SqlitePreferenceStore;
namespace fs = std::filesystem;

// `MakeStore` adds "Currency0" to these, so an intact store has `kEntries` + 1 entries, the number
// the tests compare with.
constexpr int kEntries = 300;
// 1250.5 is exact in binary, so the tests can compare it with == after a trip through the file.
constexpr float kBalance = 1250.5f;

class DamagedStoreTest : public testing::Test {
  protected:
    DamagedStoreTest() { engine::Log::SetEchoToStderr(false); }
    ~DamagedStoreTest() override { engine::Log::SetEchoToStderr(true); }

    /// A store of ours of several pages, closed, with a backup beside it.
    void MakeStore(const fs::path& at) {
        {
            // The inner block closes the store before the backup is made. 300 values of 100 bytes
            // are at least 30,000 bytes, more than seven pages of 4096, so the cuts at three and
            // at five pages fall inside the file.
            SqlitePreferenceStore store(at);
            for (int i = 0; i < kEntries; ++i) {
                store.SetString("Key" + std::to_string(i), std::string(100, 'v'));
            }
            store.SetFloat("Currency0", kBalance);
        }
        engine::WriteRollingBackup(at);
    }

    /// The log of the store at `at` while it holds unsaved-to-file changes, as a crash
    /// would leave it: `change` runs on the open store, which flushes, and the log is
    /// copied to `to` before the store closes.
    static void CopyLiveLog(const fs::path& at,
                            const std::function<void(SqlitePreferenceStore&)>& change,
                            const fs::path& to) {
        // The copy must be taken while the store is open: SQLite normally folds the log into the
        // database and deletes it when the last connection closes. The `Flush` before it makes
        // sure that the change has reached the log.
        SqlitePreferenceStore store(at);
        change(store);
        store.Flush();
        fs::copy_file(at.string() + "-wal", to, fs::copy_options::overwrite_existing);
    }

    /// Files whose names start with `prefix`, other than `prefix` itself.
    std::vector<fs::path> FilesStartingWith(const fs::path& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.Root())) {
            const std::string name = entry.path().string();
            // `rfind` with position 0 matches only at the very start, and the length test leaves
            // out the prefix itself. For the log's path this finds
            // "prefs.sqlite3-wal.rejected-..." but not the log.
            if (name.size() > prefix.string().size() && name.rfind(prefix.string(), 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    prefs_test::TempFolder folder;
    fs::path path = folder / "prefs.sqlite3";
    fs::path log = folder / "prefs.sqlite3-wal";
};

void Overwrite(const fs::path& path, std::size_t offset, std::size_t count) {
    std::string bytes = prefs_test::ReadBytes(path);
    ASSERT_GE(bytes.size(), offset + count);
    for (std::size_t i = offset; i < offset + count; ++i) {
        // XOR with a nonzero value changes each byte whatever it held, so the damage cannot happen
        // to leave one as it was. The file keeps its size.
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    }
    prefs_test::WriteBytes(path, bytes);
}

/// The page number of the root of the prefs table (its interior page, the key index).
long long PrefsRootPage(const fs::path& path) {
    // SQLite counts pages from 1, so page p starts at byte (p - 1) * 4096. The case that uses this
    // overwrites 12 bytes there, the length of an interior page's header.
    return prefs_test::RawDatabase(path).QueryInt(
        "SELECT rootpage FROM sqlite_master WHERE name = 'prefs'");
}

/// A leaf page of the prefs table: the first page after the root that the table uses.
long long PrefsLeafPage(const fs::path& path) {
    // Call this on a sound store, before the damage. The case skips the 8 bytes of a leaf page's
    // header and so hits the cell pointers and what follows them.
    return prefs_test::RawDatabase(path).QueryInt(
        "SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' LIMIT 1");
}

TEST_F(DamagedStoreTest, EachDamageIsRefusedInOneLineAndLeftByteForByte) {
    // Neither the folder "elsewhere" nor the file exists, so the link dangles. The check at the
    // end of the loop shows that opening did not create a store through it.
    const fs::path linkTarget = folder / "elsewhere/prefs.sqlite3";
    // `reason` is a part of the message the refusal must contain. In a SQLite file bytes 0 to 15
    // are the format's signature and bytes 16 and 17 the page size, which is what the two header
    // cases change.
    const struct {
        const char* damage;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"0 bytes, with a backup", [&] { fs::resize_file(path, 0); }, "is empty (0 bytes)"},
        {"cut inside the header", [&] { fs::resize_file(path, 60); }, "inside its header"},
        {"cut to its first page", [&] { fs::resize_file(path, 4096); }, "damaged (cut short"},
        {"cut to three pages", [&] { fs::resize_file(path, 3 * 4096); }, "damaged ("},
        {"cut inside a page", [&] { fs::resize_file(path, 5 * 4096 + 1000); }, "damaged ("},
        {"cut by its last byte", [&] { fs::resize_file(path, fs::file_size(path) - 1); },
         "damaged ("},
        {"flipped bytes in the header", [&] { Overwrite(path, 0, 16); }, "file is not a database"},
        {"flipped bytes in the header's page size", [&] { Overwrite(path, 16, 2); },
         "file is not a database"},
        {"flipped bytes in a table page",
         [&] { Overwrite(path, (PrefsLeafPage(path) - 1) * 4096 + 8, 64); }, "damaged ("},
        {"flipped bytes in the key index",
         [&] { Overwrite(path, (PrefsRootPage(path) - 1) * 4096, 12); }, "damaged ("},
        {"the store replaced by a folder",
         [&] {
             fs::remove(path);
             fs::create_directory(path);
         },
         "is a folder, not a store file"},
        {"the store replaced by a dangling link",
         [&] {
             fs::remove(path);
             fs::create_symlink(linkTarget, path);
         },
         "which does not exist"},
        {"the store replaced by a named pipe",
         [&] {
             fs::remove(path);
             // Opening a pipe to read waits until somebody writes, so the store has to look at the
             // kind of file before opening it, or this test would hang.
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
         },
         "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        // `remove_all` because the last case may have left a folder here. It removes a link
        // itself, not what the link leads to.
        fs::remove_all(path);
        MakeStore(path);
        c.make();
        // `symlink_status` does not follow links, so the dangling link counts as no file. Only a
        // regular file has its bytes compared; reading the pipe would block.
        const bool isFile = fs::is_regular_file(fs::symlink_status(path));
        const std::string before = isFile ? prefs_test::ReadBytes(path) : "";

        std::optional<std::string> error;
        try {
            SqlitePreferenceStore store(path);
        } catch (const engine::UnusableStoreError& refused) {
            error = refused.what();
        }

        ASSERT_TRUE(error.has_value()) << "opened";
        EXPECT_NE(error->find(path.string()), std::string::npos) << *error;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        EXPECT_EQ(error->find('\n'), std::string::npos) << *error;
        if (isFile) {
            EXPECT_EQ(prefs_test::ReadBytes(path), before);
        }
        // A refused open must leave no write-ahead log behind either, as the next start would find
        // it beside the damaged store.
        EXPECT_FALSE(fs::exists(log));
        EXPECT_FALSE(fs::exists(linkTarget)) << "made a store where the link leads";
    }
}

TEST_F(DamagedStoreTest, RowsThatCannotBeReadAreDroppedByNameAndTheRestOpens) {
    MakeStore(path);
    // Written past the store's own interface, which would not produce such rows. 1099511627776 is
    // 2 to the power 40, too large for a 32-bit int, and the last row holds 5000 digits of text
    // where an integer belongs.
    prefs_test::RawDatabase(path).Exec(
        "INSERT INTO prefs VALUES('NullInt', 0, NULL), ('NullString', 2, NULL),"
        "('TextFloat', 1, 'fast'), ('HugeInt', 0, 1099511627776), ('HugeText', 0, '" +
        std::string(5000, '9') + "')");
    engine::LogCapture log;
    const SqlitePreferenceStore store(path);
    // The five bad rows are missing from the count, and the 300 keys and the balance are all still
    // there.
    EXPECT_EQ(store.Entries().size(), kEntries + 1u);
    EXPECT_EQ(store.GetFloat("Currency0"), kBalance);
    for (const char* key : {"NullInt", "NullString", "TextFloat", "HugeInt", "HugeText"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("\"") + key + "\"")) << key;
    }
}

TEST_F(DamagedStoreTest, AnEmptyFileWithoutABackupStartsANewGameWithAWarning) {
    prefs_test::WriteBytes(path, "");
    engine::LogCapture log;
    // The temporary store closes at the end of the statement, so the last line reads "Level" from
    // a file opened anew. With a backup beside it the same empty file is refused, as the first
    // case of the damage test shows.
    SqlitePreferenceStore(path).SetInt("Level", 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "empty (0 bytes)"));
    EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Level"), 2);
}

TEST_F(DamagedStoreTest, ALogThatIsNotTheStoresOwnIsSetAsideAndNeverMerged) {
    const fs::path copy = folder / "copy.sqlite3";
    const fs::path other = folder / "other.db";
    const fs::path strayLog = folder / "stray-wal";
    // Each `make` leaves a log at `strayLog`, which the loop then copies beside a good store.
    // `reason` must appear in the warning.
    const struct {
        const char* log;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"another program's log",
         [&] {
             // `raw` has to stay open until the copy below is made, since closing the last
             // connection would remove the log.
             prefs_test::RawDatabase raw(other);
             raw.Exec(
                 "PRAGMA journal_mode=WAL; CREATE TABLE users(name TEXT);"
                 "INSERT INTO users VALUES('ann');");
             fs::copy_file(other.string() + "-wal", strayLog);
         },
         "another database"},
        {"the log of a copy that went its own way",
         [&] {
             fs::copy_file(path, copy);
             {
                 // Closed before the log is taken, so these deletions are in the copy's file and
                 // the log holds only what came later. Its pages belong to a database with half
                 // the keys gone, and merging them into the store would mix two different layouts.
                 SqlitePreferenceStore diverged(copy);
                 for (int i = 0; i < kEntries; i += 2) {
                     diverged.DeleteKey("Key" + std::to_string(i));
                 }
                 diverged.SetString("Grown", std::string(3000, 'g'));
             }
             CopyLiveLog(
                 copy,
                 [](SqlitePreferenceStore& store) {
                     for (int i = 1; i < kEntries; i += 2) {
                         store.SetString("Key" + std::to_string(i), std::string(180, 'w'));
                     }
                 },
                 strayLog);
         },
         "another copy of the store"},
        {"the log of another copy of the same store",
         [&] {
             // Here the two files are the same until the change, so the log looks almost like the
             // store's own. Merged by mistake, it would turn the balance into 9e9.
             fs::copy_file(path, copy);
             CopyLiveLog(
                 copy, [](SqlitePreferenceStore& store) { store.SetFloat("Currency0", 9e9f); },
                 strayLog);
         },
         "another copy of the store"},
        {"garbage", [&] { prefs_test::WriteBytes(strayLog, std::string(5000, 'g')); },
         "not a write-ahead log"},
        {"a log cut inside its header",
         [&] {
             fs::copy_file(path, copy);
             CopyLiveLog(
                 copy, [](SqlitePreferenceStore& store) { store.SetFloat("Currency0", 1); },
                 strayLog);
             // The header of a write-ahead log is 32 bytes long, so 20 bytes end inside it.
             fs::resize_file(strayLog, 20);
         },
         "not a write-ahead log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        for (const fs::path& file : {path, copy, other, strayLog}) {
            for (const char* suffix : {"", "-wal", "-shm"}) {
                // `fs::remove` returns false for a file that is not there, so each combination can
                // be tried whether or not the last case made it.
                fs::remove(file.string() + suffix);
            }
        }
        // Logs set aside in earlier cases must go, as the check further down expects exactly one.
        for (const fs::path& file : FilesStartingWith(log)) {
            fs::remove(file);
        }
        MakeStore(path);
        c.make();
        // Put in place after `MakeStore` has closed the store, so the next open is the first to
        // see it. `copy_file` throws if a log is already there.
        fs::copy_file(strayLog, log);
        const std::string strayBytes = prefs_test::ReadBytes(log);

        engine::LogCapture capture;
        {
            const SqlitePreferenceStore store(path);
            EXPECT_EQ(store.Entries().size(), kEntries + 1u);
            EXPECT_EQ(store.GetFloat("Currency0"), kBalance);
            // "Key0" is one of the keys deleted in the diverged copy, so finding its first value
            // shows that nothing of that log got in.
            EXPECT_EQ(store.GetString("Key0"), std::string(100, 'v'));
        }

        const std::vector<fs::path> rejected = FilesStartingWith(log.string() + ".rejected-");
        ASSERT_EQ(rejected.size(), 1u);
        // Setting aside means renaming or copying whole: the bytes must be unchanged, so that
        // nothing in the log is lost to the player.
        EXPECT_EQ(prefs_test::ReadBytes(rejected[0]), strayBytes);
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, rejected[0].string()));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, c.reason));
        // `quick_check` gives the single row "ok" for a sound database and one row for each
        // problem otherwise, so counting the other rows must give 0.
        EXPECT_EQ(prefs_test::RawDatabase(path).QueryInt(
                      "SELECT count(*) FROM pragma_quick_check WHERE quick_check <> 'ok'"),
                  0);
    }
}

TEST_F(DamagedStoreTest, ALogBesideNoStoreIsSetAsideAndANewStoreMade) {
    const fs::path other = folder / "other.db";
    {
        prefs_test::RawDatabase raw(other);
        raw.Exec("PRAGMA journal_mode=WAL; CREATE TABLE users(name TEXT);");
        // Copied while `raw` is open, for the same reason as above. Nothing exists at `path`
        // itself, so the log has no store to belong to.
        fs::copy_file(other.string() + "-wal", log);
    }
    engine::LogCapture capture;
    EXPECT_TRUE(SqlitePreferenceStore(path).Entries().empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "there is no store beside it"));
    EXPECT_EQ(FilesStartingWith(log.string() + ".rejected-").size(), 1u);
}

TEST_F(DamagedStoreTest, TheStoresOwnLogLeftByACrashIsMerged) {
    MakeStore(path);
    const fs::path crashed = folder / "crashed.sqlite3";
    {
        SqlitePreferenceStore store(path);
        store.SetFloat("Currency0", 77.25f);
        store.DeleteKey("Key3");
        store.Flush();
        // The two files as a crash at this moment leaves them.
        fs::copy_file(path, crashed);
        // Both files are copied with the store still open. The changes flushed just before may be
        // in the log alone, so the copy needs the two together.
        fs::copy_file(path.string() + "-wal", crashed.string() + "-wal");
    }
    engine::LogCapture capture;
    const SqlitePreferenceStore store(crashed);
    EXPECT_EQ(store.GetFloat("Currency0"), 77.25f);
    EXPECT_FALSE(store.HasKey("Key3"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
    // The dot after "-wal" makes this look for logs set aside under ".rejected-" names, not for
    // the live log of the store that is open here.
    EXPECT_TRUE(FilesStartingWith(crashed.string() + "-wal.").empty());
}

TEST_F(DamagedStoreTest, ALogInUseByAnotherProcessIsSeenAsSuch) {
    MakeStore(path);
    prefs_test::ChildProcess child({path.string(), "count", "Level"});
    // The child's first output shows that it is up and running, so the log is not checked too
    // early. Silence for 10 seconds fails the test.
    ASSERT_FALSE(child.ReadSome(std::chrono::seconds(10)).empty());
    EXPECT_TRUE(engine::LogInUse(path));
    child.Kill();
    // `Kill` only asks for the end. Waiting makes sure that the process is gone and its file locks
    // with it before the log is checked again.
    child.Wait();
    EXPECT_FALSE(engine::LogInUse(path));
}

}  // namespace
