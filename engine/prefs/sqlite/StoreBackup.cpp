// Rolling backups through SQLite's backup API, and restoring one.
#include "engine/prefs/sqlite/StoreBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>

#include "engine/prefs/sqlite/SetAside.h"
#include "engine/prefs/sqlite/SqliteConnection.h"
#include "engine/prefs/sqlite/StoreCheck.h"
#include "engine/prefs/sqlite/StoreLock.h"
#include "engine/prefs/sqlite/StrayLog.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Makes a rolling copy of a store and puts one back, reporting failures as StoreBackupError.
// Writing goes through SQLite's backup API into a partial file, which is synced and then renamed
// into the names given by BackupNames. Restoring takes the store's lock, tries the same names in
// order with the checks of StoreProblem, and copies the first usable one beside the store before
// the old files move. Both directions end with a rename and a sync of the folder, so the order of
// these steps carries the guarantees.
Connection Open(const fs::path& file, int flags) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails, and that one must be closed too,
    // so it gets its owner before the status is looked at.
    Connection connection(opened);
    if (status != SQLITE_OK) {
        throw StoreBackupError("\"" + file.string() +
                               "\": " + (opened ? sqlite3_errmsg(opened) : sqlite3_errstr(status)));
    }
    return connection;
}

/// Makes what was written to `path` (a file or a folder) survive a power cut.
void Sync(const fs::path& path) {
    // Read-only because a folder cannot be opened for writing, and this serves folders as well as
    // files.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = file >= 0 && fsync(file) == 0;
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    if (file >= 0) {
        close(file);
    }
    if (!synced) {
        throw StoreBackupError("\"" + path.string() +
                               "\": " + std::system_category().message(error));
    }
}

fs::path Folder(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

void Rename(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        throw StoreBackupError("\"" + from.string() + "\": " + error.message());
    }
}

void CopyBackup(const fs::path& store, const fs::path& copy) {
    // Writable, so that, when it is the last connection, closing it tidies the log away.
    const Connection source = Open(store, SQLITE_OPEN_READWRITE);
    const Connection target = Open(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup) {
        throw StoreBackupError("\"" + copy.string() + "\": " + sqlite3_errmsg(target.get()));
    }
    // Copies all pages in one step, with no retry when the store is busy.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    // Both results count: a step that ends in SQLITE_BUSY copies too little, yet finish still
    // returns SQLITE_OK for it.
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        throw StoreBackupError("\"" + copy.string() + "\": " + sqlite3_errmsg(target.get()));
    }
}

/// Why `backup` cannot be put back, or nothing when it is a usable store.
std::optional<std::string> BackupProblem(const fs::path& backup) {
    std::error_code error;
    // An empty file is treated like a missing one, since SQLite would open it as a new, empty
    // database.
    if (!fs::is_regular_file(backup, error) || fs::file_size(backup, error) == 0) {
        return "there is none";
    }
    const Connection connection = OpenFileAlone(backup);
    if (!connection) {
        return "cannot be opened";
    }
    return StoreProblem(connection.get());
}

}  // namespace

// WriteRollingBackup relies on index 0 being the newest and index 1 the older, and RestoreBackup
// tries them in this order.
std::vector<fs::path> BackupNames(const fs::path& store) {
    return {store.string() + ".bak", store.string() + ".bak.1"};
}

std::optional<fs::path> ExistingBackup(const fs::path& store) {
    for (const fs::path& backup : BackupNames(store)) {
        std::error_code error;
        if (fs::exists(backup, error)) {
            return backup;
        }
    }
    return std::nullopt;
}

void WriteRollingBackup(const fs::path& store) {
    const std::vector<fs::path> names = BackupNames(store);
    const fs::path partial = names[0].string() + ".partial";
    std::error_code error;
    // A partial file left by an interrupted run would otherwise be opened as the target of the
    // copy.
    fs::remove(partial, error);
    try {
        CopyBackup(store, partial);
        // Synced before it gets its final name, so that after a power cut the newest backup is not
        // a name with unwritten contents.
        Sync(partial);
    } catch (const StoreBackupError&) {
        fs::remove(partial, error);
        throw;
    }
    // After a third backup, ".bak" holds the third, ".bak.1" the second, and the first has been
    // replaced. On the very first run there is nothing to move.
    if (fs::exists(names[0], error)) {
        Rename(names[0], names[1]);
    }
    Rename(partial, names[0]);
    // The renames are changes to the folder, which syncing the file does not cover.
    Sync(Folder(store));
}

RestoredBackup RestoreBackup(const fs::path& store) {
    // Held while the files change places, so that no game opens the store meanwhile.
    std::optional<StoreLock> lock;
    try {
        lock.emplace(store);
    } catch (const StoreInUseError& error) {
        throw BackupStoreInUseError(error.what());
    } catch (const PreferenceStoreError& error) {
        throw StoreBackupError(error.what());
    }
    // A StoreLock can be constructed without holding anything when its file cannot be opened, so
    // having one does not prove that the store is closed.
    if (LogInUse(store)) {
        throw StoreBackupError("\"" + store.string() +
                               "\" is open in a running game; quit it first");
    }
    std::optional<fs::path> chosen;
    std::string refused;
    for (const fs::path& backup : BackupNames(store)) {
        const std::optional<std::string> problem = BackupProblem(backup);
        if (!problem) {
            chosen = backup;
            break;
        }
        // Collects one reason per backup, joined by "; ", for the message when none is usable.
        refused += (refused.empty() ? "" : "; ") + ("\"" + backup.string() + "\": " + *problem);
    }
    if (!chosen) {
        throw StoreBackupError("no backup to put back (" + refused + ")");
    }
    // Copied first, so that a failure leaves the store where it was.
    const fs::path restoring = store.string() + ".restoring";
    std::error_code error;
    fs::copy_file(*chosen, restoring, fs::copy_options::overwrite_existing, error);
    if (error) {
        fs::remove(restoring, error);
        throw StoreBackupError("\"" + restoring.string() + "\": " + error.message());
    }
    Sync(restoring);
    RestoredBackup restored{*chosen, std::nullopt};
    if (fs::exists(fs::symlink_status(store, error))) {
        const fs::path aside = SetAsideName(store, "damaged");
        try {
            // The log moves along with its store: a "-wal" left here would lie beside the restored
            // file, where SQLite looks for that file's own log.
            for (const char* companion : {"-wal", "-shm"}) {
                const fs::path file = store.string() + companion;
                if (fs::exists(fs::symlink_status(file, error))) {
                    MoveAside(file, aside.string() + companion);
                }
            }
            MoveAside(store, aside);
        } catch (const fs::filesystem_error& failure) {
            throw StoreBackupError("\"" + failure.path1().string() +
                                   "\": " + failure.code().message());
        }
        restored.setAside = aside;
    }
    Rename(restoring, store);
    Sync(Folder(store));
    // What was noted of the logs of the store it replaces says nothing of this one.
    lock->SetNote(std::string());
    return restored;
}

}  // namespace engine
