// Checking a leftover write-ahead log against its store before anything opens the store.
#include "engine/prefs/sqlite/StrayLog.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/prefs/sqlite/LogOrigin.h"
#include "engine/prefs/sqlite/SetAside.h"
#include "engine/prefs/sqlite/SqliteConnection.h"
#include "engine/prefs/sqlite/StoreCheck.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Where SQLite's unix files lock "some connection has this log open" in the shared-memory
/// file (UNIX_SHM_DMS).
constexpr off_t kInUseLockByte = 128;

bool SharedMemoryLocked(const fs::path& sharedMemory) {
    const int file = open(sharedMemory.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kInUseLockByte;
    probe.l_len = 1;
    const bool locked = fcntl(file, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    close(file);
    return locked;
}

std::optional<int> PageSize(sqlite3* database) {
    sqlite3_stmt* statement = nullptr;
    std::optional<int> size;
    if (sqlite3_prepare_v2(database, "PRAGMA page_size", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        size = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return size;
}

/// Why the log `log` must not be merged into `store`, or nothing when it may be.
std::optional<std::string> StrayReason(const fs::path& store, const fs::path& log,
                                       const std::optional<std::string>& note) {
    std::error_code error;
    if (!fs::exists(store, error) || fs::file_size(store, error) == 0) {
        // Merged into nothing, it would make a whole database of its own.
        return "there is no store beside it";
    }
    std::string bytes(kLogHeaderSize, '\0');
    std::ifstream(log, std::ios::binary).read(bytes.data(), kLogHeaderSize);
    const std::optional<LogHeader> header = ReadLogHeader(bytes);
    if (!header) {
        return "it is not a write-ahead log";
    }
    {
        const Connection alone = OpenFileAlone(store);
        if (!alone || StoreProblem(alone.get())) {
            // Not a store to protect: opening it refuses it, leaving both files as they are.
            return std::nullopt;
        }
        if (PageSize(alone.get()) != static_cast<int>(header->pageSize)) {
            return "it was written for another database";
        }
        std::optional<std::uint32_t> recorded;
        try {
            recorded = RecordedLogOrigin(alone.get());
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
        if (recorded && *recorded != header->origin) {
            return "it was written for another database or another copy of the store";
        }
        if (note && JudgeByNote(*header, *note) == NoteVerdict::Stale) {
            return "it is an earlier log of the store, copied or put back since";
        }
    }
    // Its own log, or one from before origins were kept: it must still leave a usable store.
    const Connection merged = OpenForReading(store.string());
    if (!merged) {
        return std::nullopt;
    }
    if (const std::optional<std::string> problem = StoreProblem(merged.get())) {
        return "merged in, it would leave the store " + *problem;
    }
    return std::nullopt;
}

}  // namespace

bool SetAsideStrayLog(const fs::path& store, const std::optional<std::string>& note) {
    std::error_code error;
    // SQLite keeps the log beside the file a link leads to.
    const fs::path file = fs::exists(store, error) ? fs::canonical(store, error) : store;
    const fs::path log = file.string() + "-wal";
    if (error || !fs::exists(fs::symlink_status(log, error))) {
        return false;
    }
    if (!fs::is_regular_file(log, error)) {
        // Something else by that name: SQLite cannot open the store beside it either.
        return true;
    }
    if (fs::file_size(log, error) == 0 && !error) {
        return false;
    }
    if (SharedMemoryLocked(file.string() + "-shm")) {
        return true;
    }
    const std::optional<std::string> reason = StrayReason(file, log, note);
    if (!reason) {
        return true;
    }
    const fs::path aside = SetAsideName(log, "rejected");
    try {
        MoveAside(log, aside);
    } catch (const fs::filesystem_error& failure) {
        throw std::runtime_error("cannot set aside \"" + log.string() +
                                 "\", which does not belong to it (" + *reason +
                                 "): " + failure.code().message());
    }
    Log::Warning("preference store \"" + store.string() + "\": set aside \"" + log.string() +
                 "\", which does not belong to it (" + *reason + "), as \"" + aside.string() +
                 "\"");
    return false;
}

bool LogInUse(const fs::path& store) {
    std::error_code error;
    const fs::path file = fs::canonical(store, error);
    return !error && SharedMemoryLocked(file.string() + "-shm");
}

}  // namespace engine
