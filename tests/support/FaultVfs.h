// A test-only SQLite file system over the default one, made the default while it lives,
// that can fail and can lose power.
//
// Power cuts: every write and truncation of a database or log file since that file's last
// sync is kept in memory. At the chosen call the power goes: that call and every later
// write, sync, truncation or deletion fails, as if the process had stopped writing. Once
// the connections are closed, ApplyCut() leaves on disk what a real disk might hold: each
// file as last synced plus some of the unsynced writes, dropped whole, torn at a sector,
// or a random choice of sectors (reordered).
//
// Errors: the k-th read, write, sync, truncation or lock from the moment it is armed
// fails with SQLITE_IOERR (as the call's own extended code) or SQLITE_FULL, once or from
// then on.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

enum class FileCall { Read, Write, Sync, Truncate, Lock };
inline constexpr FileCall allFileCalls[] = {FileCall::Read, FileCall::Write, FileCall::Sync,
                                            FileCall::Truncate, FileCall::Lock};
std::string_view NameOf(FileCall call);

enum class CutMode { Dropped, Torn, Reordered };
inline constexpr CutMode allCutModes[] = {CutMode::Dropped, CutMode::Torn, CutMode::Reordered};
std::string_view NameOf(CutMode mode);

class FaultVfs {
  public:
    /// The size a torn write is cut at.
    static constexpr std::size_t sectorSize = 512;

    FaultVfs();
    /// Puts the default file system back. Close every connection first.
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Power cuts.

    /// The power goes at the n-th write, sync, truncation or deletion from now (1 is the
    /// next); that call does not happen.
    void CutAtChange(std::uint64_t n);
    /// The power goes now, between two calls.
    void CutNow() { powerOff = true; }
    bool PowerIsOff() const { return powerOff; }
    /// Writes, syncs, truncations and deletions asked for since start-up.
    std::uint64_t Changes() const { return changes; }
    /// Called after each sync of a database file (not of its log) that returned success. In
    /// write-ahead mode that is the end of a checkpoint, after which every commit before it
    /// is on the disk for sure; a log's own syncs may come before the commit they precede
    /// (its header is synced before its first frame is written).
    void OnDatabaseSync(std::function<void()> listener) { onDatabaseSync = std::move(listener); }
    /// Rewrites every file the cut touched as the disk is left holding it, with unsynced
    /// writes surviving as `mode` says; returns how many unsynced writes (in sectors, and
    /// truncations) it dropped. Call with every connection closed.
    std::size_t ApplyCut(CutMode mode, std::mt19937& random);

    // Errors.

    /// From now, the k-th call of `call` (1 is the next) fails with `code` (SQLITE_IOERR or
    /// SQLITE_FULL), and with `persistent` every call of that kind after it too.
    void Fail(FileCall call, std::uint64_t k, int code, bool persistent);
    void StopFailing() { failing = false; }
    /// Calls of each kind since start-up, and failures given.
    std::uint64_t Calls(FileCall call) const { return calls[static_cast<std::size_t>(call)]; }
    std::uint64_t FailuresGiven() const { return failuresGiven; }

    /// What the file systems hooks use; not for tests.
    struct File;
    struct Impl;

  private:
    friend struct Impl;

    /// One write (or truncation, with no bytes) not yet synced.
    struct Change {
        sqlite3_int64 offset;
        std::string bytes;
        bool truncation;
    };
    /// A database or log file as the disk holds it for sure, and what came since.
    struct FileImage {
        std::string synced;
        std::vector<Change> unsynced;
    };

    /// Counts a change to the disk; false once the power is off.
    bool PowerAdmits();
    /// The code the call gets instead of running, or SQLITE_OK to let it run.
    int Admit(FileCall call, int ioerrCode, bool changesTheDisk);

    sqlite3_vfs* real;
    sqlite3_vfs vfs{};
    std::string name = "fault";
    std::map<std::string, FileImage> images;

    std::uint64_t changes = 0;
    std::uint64_t cutAt = 0;
    bool powerOff = false;
    std::function<void()> onDatabaseSync;

    std::uint64_t calls[std::size(allFileCalls)] = {};
    bool failing = false;
    FileCall failingCall = FileCall::Read;
    std::uint64_t failAt = 0;
    int failCode = SQLITE_IOERR;
    bool failPersistent = false;
    std::uint64_t failuresGiven = 0;
};

}  // namespace test_support
