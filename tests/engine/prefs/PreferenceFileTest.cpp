// Opening store files: which files are refused and how, creating folders, the default
// location, and choosing a store by name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "PrefsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/sqlite/OpenPreferenceStore.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"

namespace {

using engine::PreferenceStoreError;
using engine::SqlitePreferenceStore;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so path, folder and the log setting start
// afresh every time. Members are initialised in the order they are declared, and path is built
// from folder, so folder has to stay above it.
class PreferenceFileTest : public testing::Test {
  protected:
    // The setting belongs to the Log class and not to this object, so the destructor has to switch
    // it back. It switches the echo on without looking at what it was before.
    PreferenceFileTest() { engine::Log::SetEchoToStderr(false); }
    ~PreferenceFileTest() override { engine::Log::SetEchoToStderr(true); }

    /// A store of ours holding a few hundred entries, closed.
    void MakeStore(int entries = 300) {
        // The store is local, so it is destroyed before MakeStore returns and callers go on to
        // change a file nobody holds open. With the default 300 entries the values alone take 300
        // * 100 = 30000 bytes, enough to spread over many database pages, which the garbling and
        // cutting cases rely on.
        SqlitePreferenceStore store(path);
        for (int i = 0; i < entries; ++i) {
            store.SetString("Key" + std::to_string(i), std::string(100, 'v'));
        }
    }

    /// The message of the error opening `path` throws, or none when it opens.
    std::optional<std::string> OpenError() {
        // Opening happens in the constructor, so a refusal arrives as an exception and no store
        // object exists afterwards. An exception of another type is not caught here and fails the
        // test.
        try {
            SqlitePreferenceStore store(path);
        } catch (const PreferenceStoreError& error) {
            // The text is copied into the returned string, so it outlives the exception it came
            // from.
            return error.what();
        }
        return std::nullopt;
    }

    prefs_test::TempFolder folder;
    fs::path path = folder / "prefs.sqlite3";
};

// Replaces bytes in the middle of a file without changing its length, by reading the whole file
// and writing it back. ASSERT_GE needs a function returning void, and when it fails it leaves this
// helper and not the test that called it.
void Overwrite(const fs::path& path, std::size_t offset, std::size_t count) {
    std::string bytes = prefs_test::ReadBytes(path);
    ASSERT_GE(bytes.size(), offset + count);
    bytes.replace(offset, count, std::string(count, '\xA5'));
    prefs_test::WriteBytes(path, bytes);
}

TEST_F(PreferenceFileTest, FilesThatAreNotUsableStoresAreRefusedAndLeftAsTheyWere) {
    const struct {
        const char* file;
        // Built here but run later in the loop, once the file of the previous case is gone. The
        // lambdas capture by reference, so they act on this fixture's path.
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a text file",
         [&] { prefs_test::WriteBytes(path, std::string(3000, 't') + "\nnot a database\n"); },
         "file is not a database"},
        {"a short text file", [&] { prefs_test::WriteBytes(path, "hello"); },
         "file is not a database"},
        {"another program's database",
         [&] {
             // The RawDatabase is a temporary that ends with this statement, so its connection
             // does not last into the opening under test.
             prefs_test::RawDatabase(path).Exec(
                 "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('ann');");
         },
         "not a preference store"},
        {"an empty database of another program",
         [&] { prefs_test::RawDatabase(path).Exec("PRAGMA application_id=7; VACUUM;"); },
         "not a preference store"},
        {"a store from a newer game",
         [&] {
             // Starting from a valid store leaves the version number as the one thing wrong. The 2
             // set below is the 2 expected in the message's "format 2".
             MakeStore(1);
             prefs_test::RawDatabase(path).Exec("PRAGMA user_version=2");
         },
         "newer version of the game (format 2)"},
        {"a store without its table",
         [&] {
             // The marks that make the file a preference store stay in place, so the check on them
             // passes and the refusal comes from the missing table.
             MakeStore(1);
             prefs_test::RawDatabase(path).Exec("DROP TABLE prefs");
         },
         "no such table: prefs"},
        {"a rollback-journal file with our marks and a prefs table without its key",
         [&] {
             // Built by hand and not with MakeStore, so the journal mode is SQLite's default, the
             // rollback journal. The marks and the column names are right; what differs is that
             // key is not a primary key, so the layout itself has to be compared.
             prefs_test::RawDatabase(path).Exec(
                 "PRAGMA application_id=1145261136; PRAGMA user_version=1;"
                 "CREATE TABLE prefs(key TEXT, kind INTEGER, value);"
                 "INSERT INTO prefs VALUES('Level', 0, 3);");
         },
         "not laid out as a preference store (its table prefs is not the game's"},
        {"a store whose prefs table has other columns",
         [&] {
             // The key and WITHOUT ROWID are as wanted here, and the extra column note is what
             // gives the table away. Looking for the needed columns alone would let this file
             // through.
             prefs_test::RawDatabase(path).Exec(
                 "PRAGMA application_id=1145261136; PRAGMA user_version=1;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "value, note TEXT) WITHOUT ROWID;");
         },
         "not laid out as a preference store"},
        {"a store whose log origin table is another one",
         [&] {
             // The prefs table stays good, so this case shows that store_log is checked as well
             // and that the message names the table at fault.
             MakeStore(1);
             prefs_test::RawDatabase(path).Exec(
                 "DROP TABLE store_log; CREATE TABLE store_log(origin TEXT);");
         },
         "its table store_log is not the game's"},
        {"a store with a garbled header",
         [&] {
             MakeStore();
             // The first 16 bytes of an SQLite file hold its fixed signature. Without it SQLite
             // does not take the file for a database at all, which is why this reason matches that
             // of the text files and not "damaged".
             Overwrite(path, 0, 16);
         },
         "file is not a database"},
        {"a store with a garbled table page",
         [&] {
             MakeStore();
             // With SQLite's default page size of 4096 bytes this is the start of the second page.
             // The first page with the file header stays whole, so the file still passes for a
             // database and the damage has to be found further in.
             Overwrite(path, 4096, 64);
         },
         "damaged ("},
        {"a store cut short",
         [&] {
             MakeStore();
             // The start of the file survives with its header, but pages that the header and the
             // tables refer to are gone.
             fs::resize_file(path, fs::file_size(path) / 2);
         },
         "damaged ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Removing a file that is not there is no error for fs::remove, so the first case needs no
        // special treatment.
        fs::remove(path);
        c.make();
        // Taken after the case has built its file and before the opening, so the comparison at the
        // end covers just what the opening did.
        const std::string before = prefs_test::ReadBytes(path);

        const std::optional<std::string> error = OpenError();

        // The checks below dereference error, so this one has to stop the test when there is no
        // message.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(path.string()), std::string::npos) << *error;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        // The whole message has to fit on one line, even where its reason comes from SQLite.
        EXPECT_EQ(error->find('\n'), std::string::npos) << *error;
        EXPECT_EQ(prefs_test::ReadBytes(path), before);
    }
}

TEST_F(PreferenceFileTest, FilesThatCannotBeWrittenAreRefusedAndLeftAsTheyWere) {
    // The opening runs in a child without root's power to ignore permissions, from a copy of
    // the program in this folder, which that child must be able to enter.
    fs::permissions(folder.Root(), fs::perms(0755));
    // A folder of its own for the cases that take away write permission, so that the test can
    // still create and remove files in the outer folder.
    const fs::path inner = folder / "inner";
    const struct {
        const char* file;
        std::function<void()> make;
        // The file the child is told to open. It differs from path where the case moves the store
        // into inner or names a file that does not exist yet.
        fs::path opened;
        const char* reason;
    } cases[] = {
        {"a read-only store", [&] { fs::permissions(path, fs::perms(0444)); }, path,
         "cannot be opened for writing"},
        {"a store in a read-only folder, which leaves no room for its log",
         [&] {
             // The store is moved before the folder loses its write permission, because a rename
             // needs to write to the folder. The file itself is made writable for everyone, so the
             // refusal can come from nothing but the folder.
             fs::create_directory(inner);
             fs::rename(path, inner / "prefs.sqlite3");
             fs::permissions(inner / "prefs.sqlite3", fs::perms(0666));
             fs::permissions(inner, fs::perms(0555));
         },
         inner / "prefs.sqlite3", "readonly database"},
        {"a new store in a read-only folder",
         [&] {
             // The folder exists and can be entered but holds no file, so the child fails at
             // creating the store and not at creating a folder.
             fs::create_directory(inner);
             fs::permissions(inner, fs::perms(0555));
         },
         inner / "new.sqlite3", "unable to open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (fs::exists(inner)) {
            // A former case left this folder without write permission, and its contents cannot be
            // removed by an ordinary user until that is given back.
            fs::permissions(inner, fs::perms(0755));
            fs::remove_all(inner);
        }
        fs::remove(path);
        MakeStore(3);
        c.make();
        // A file that does not exist counts as empty text. For the new store the comparison at the
        // end therefore demands that the refused opening left no bytes behind.
        const std::string before = fs::exists(c.opened) ? prefs_test::ReadBytes(c.opened) : "";

        prefs_test::ChildProcess child({c.opened.string(), "open"}, folder.Root());
        const std::string output = child.Read();

        // The child ends with status 1 when the store is refused, so another status means that it
        // opened the file or failed in another way.
        EXPECT_EQ(child.Wait(), 1) << output;
        EXPECT_NE(output.find(c.opened.string()), std::string::npos) << output;
        EXPECT_NE(output.find(c.reason), std::string::npos) << output;
        EXPECT_EQ(fs::exists(c.opened) ? prefs_test::ReadBytes(c.opened) : "", before);
    }
}

/// Runs `script` with sh as root of a user namespace with its own mounts, where a test can
/// mount a disk and make it read-only without being root; its output (both streams) and
/// status. Nothing when such a namespace cannot be made here.
std::optional<std::pair<int, std::string>> RunInMountNamespace(const std::string& script) {
    // A trial run that does nothing but enter the namespace. It fails both when unshare is not
    // installed and when the system forbids such namespaces, and its output is dropped because
    // neither is an error here.
    if (std::system("unshare --user --map-root-user --mount true >/dev/null 2>&1") != 0) {
        return std::nullopt;
    }
    // The script is placed between single quotes, so it must not contain one itself. The
    // redirection stands outside them and so also catches what unshare prints.
    const std::string command =
        "unshare --user --map-root-user --mount sh -c '" + script + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    // Reads until the command closes its output. A read may fill just part of the buffer, so count
    // and not the buffer's size decides how much is appended.
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, count);
    }
    const int status = pclose(pipe);
    // A shell that exits normally gives its own exit code, and one ended by a signal gives -1,
    // which no exit code can equal.
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, output);
}

TEST_F(PreferenceFileTest, AStoreOnAReadOnlyDiskIsReportedAsSuch) {
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    const std::string child = PREFS_CHILD_PROGRAM;
    // The steps are joined by &&, so a failed mount ends the script before a store is opened. The
    // store is first written while the disk is writable, then the disk is remounted. The last
    // opening has no "|| true", so its status becomes that of the script. The mount lives in the
    // namespace and is gone when the script ends.
    const std::string store = (disk / "prefs.sqlite3").string();
    // Each opening on the read-only disk prints its one line; "|| true" keeps going.
    const auto outcome = RunInMountNamespace(
        "mount -t tmpfs none " + disk.string() + " && " + child + " " + store +
        " put int Level 1 && mount -o remount,ro " + disk.string() + " && (" + child + " " + store +
        " open || true) && (" + child + " " + (disk / "new.sqlite3").string() +
        " open || true) && " + child + " " + (disk / "folder/prefs.sqlite3").string() + " open");
    if (!outcome) {
        GTEST_SKIP() << "no user and mount namespace here (unshare) to make a read-only disk in";
    }
    const auto& [status, output] = *outcome;
    // This is the status of the third opening; the first two have theirs hidden by "|| true".
    EXPECT_EQ(status, 1) << output;
    // Each text begins with the path and its closing quote, so it ties the reason to the right
    // file. The last one stops at "Read-only" and leaves the rest of the system's wording open.
    const std::vector<std::string> expected{
        store + "\": cannot be opened for writing: the disk is read-only",
        (disk / "new.sqlite3").string() + "\": the disk is read-only",
        (disk / "folder/prefs.sqlite3").string() + "\": cannot create its folder: Read-only",
    };
    for (const std::string& line : expected) {
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    }
}

TEST_F(PreferenceFileTest, MissingFoldersAreCreated) {
    const fs::path deep = folder / "a/b/c/prefs.sqlite3";
    // The temporary store is destroyed at the end of the statement, so the next line reads the
    // value from the file through a second opening.
    SqlitePreferenceStore(deep).SetInt("Level", 2);
    EXPECT_EQ(SqlitePreferenceStore(deep).GetInt("Level"), 2);
}

TEST_F(PreferenceFileTest, AFolderThatCannotBeMadeIsReported) {
    prefs_test::WriteBytes(folder / "plain", "a file, not a folder");
    // The parent of this path is a regular file, so no folder can be made there, whatever the
    // permissions.
    const fs::path blocked = folder / "plain/prefs.sqlite3";
    try {
        SqlitePreferenceStore store(blocked);
        // FAIL records the failure and returns from the test. It does not throw, so the handler
        // below does not swallow it.
        FAIL() << "opened below a plain file";
    } catch (const PreferenceStoreError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(blocked.string()), std::string::npos) << message;
        EXPECT_NE(message.find("cannot create its folder"), std::string::npos) << message;
    }
}

TEST_F(PreferenceFileTest, AnEmptyPathIsRefused) {
    EXPECT_THROW(SqlitePreferenceStore(fs::path()), PreferenceStoreError);
    // The same refusal has to hold when the store is chosen by name, where "" is neither the
    // memory name nor a usable path.
    EXPECT_THROW(engine::OpenPreferenceStore(""), PreferenceStoreError);
}

TEST_F(PreferenceFileTest, MemoryNameGivesAStoreThatKeepsNothing) {
    const auto memory = engine::OpenPreferenceStore(":memory:");
    EXPECT_NE(dynamic_cast<engine::MemoryPreferenceStore*>(memory.get()), nullptr);
    // The name is a relative path too, so a store that took it literally would leave a file of
    // that name in the working directory.
    EXPECT_FALSE(fs::exists(":memory:"));

    // The returned pointer is a temporary, so this store is closed before the next line opens the
    // file again.
    engine::OpenPreferenceStore(path.string())->SetInt("Level", 8);
    const auto file = engine::OpenPreferenceStore(path.string());
    EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(file.get()), nullptr);
    EXPECT_EQ(file->GetInt("Level"), 8);
}

/// Sets or clears an environment variable for the life of the object.
class ScopedEnvironment {
  public:
    // The name is kept as a bare pointer, so it must outlive the object, as the string literals
    // used below do. The old value is copied, because setenv may invalidate what getenv returned.
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        // Null clears the variable, while "" sets it to an empty value. The path test needs both,
        // as they are different states of the environment.
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // An empty optional means the variable was not set before, so it is removed again and not
        // left behind as an empty one.
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

  private:
    const char* name;
    std::optional<std::string> previous;
};

// Only an absolute XDG_DATA_HOME is followed. Unset, empty and relative values give the same path
// below HOME: "relative/data" leads to /home/alice/.local/share and not to a folder below the
// working directory.
TEST(DefaultPreferencePath, FollowsXdgDataHomeElseTheHomeFolder) {
    const struct {
        const char* dataHome;
        const char* expected;
    } cases[] = {
        {"/data/alice", "/data/alice/danceclub/prefs.sqlite3"},
        {nullptr, "/home/alice/.local/share/danceclub/prefs.sqlite3"},
        {"", "/home/alice/.local/share/danceclub/prefs.sqlite3"},
        {"relative/data", "/home/alice/.local/share/danceclub/prefs.sqlite3"},
    };
    const ScopedEnvironment home("HOME", "/home/alice");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
        // Lives for one pass of the loop, so the variable is back to its former state before the
        // next case sets it.
        const ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(engine::DefaultPreferencePath(), fs::path(c.expected));
    }
}

}  // namespace
