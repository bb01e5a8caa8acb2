// The preference store kept in an SQLite file: sets stay in memory and each flush writes
// the keys changed since the last one in a single transaction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SaveClock.h"
#include "engine/prefs/SaveFailureReport.h"
#include "engine/prefs/sqlite/StoreLock.h"
#include "engine/prefs/sqlite/WalCheckpoints.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Something is at the store's path but cannot be used as the store: a damaged file,
/// another program's database, another table layout or format, an empty file while a
/// backup exists, a folder, a dangling link. A backup can stand in for it.
class UnusableStoreError final : public PreferenceStoreError {
  public:
    using PreferenceStoreError::PreferenceStoreError;
};

class SqlitePreferenceStore final : public PreferenceStore {
  public:
    /// Opens the store at `path`, creating the file and its folders when missing. Throws
    /// PreferenceStoreError, leaving the file as it was, when the file cannot be written,
    /// and UnusableStoreError when it is not one of our stores or is damaged. A write-ahead
    /// log beside the file that is not its own is set aside first, with a warning, and so is a
    /// rollback journal. Holds the store's lock (StoreLock) while open: throws StoreInUseError
    /// while another game has it.
    explicit SqlitePreferenceStore(const std::filesystem::path& path);
    /// Flushes first.
    ~SqlitePreferenceStore() override;

    /// Writes nothing at all when nothing changed, unless the log is due to be copied back
    /// (see WalCheckpoints). When some key cannot be written the others still are; what
    /// failed stays pending and is retried next flush. Failures are logged through a
    /// SaveFailureReport: once, then in a summary at most once a minute.
    ///
    /// Every few seconds (fileCheckSeconds) and at the final flush, the file at the path is
    /// looked at: when it is no longer the file the store has open (deleted, its folder
    /// deleted, replaced), one warning says so and the whole saved game is written to the path
    /// anew; when that fails, saving fails as above and it is tried again.
    void Flush() override;
    void FinalFlush() override;
    bool SavingFails() const override { return report.Failing(); }

    static constexpr double fileCheckSeconds = 2;

    /// The clock of the checkpoint schedule and of the failure summaries.
    void UseClock(SaveClock newClock) {
        clock = std::move(newClock);
        lastFileCheck = clock();
    }

    const std::filesystem::path& Path() const { return path; }

  private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    /// Opens the file, judges it and makes it ready; with `load`, reads its entries.
    void Open(bool load);
    void Close();
    bool FileStillThere() const;
    /// The file is gone from the path: a new one is made there and everything is written.
    void MakeFileAgain(double now);
    /// Refuses what no store can be made of before SQLite touches it.
    void CheckFileBeforeOpening() const;
    void OpenFile();
    /// True for an empty database, false for one of our stores; throws for anything else.
    bool IsFresh() const;
    [[noreturn]] void Fail(const std::string& reason) const;
    /// Fails with UnusableStoreError.
    [[noreturn]] void Reject(const std::string& reason) const;
    /// Records the origin of the log this connection writes, so that a crash leaves a log
    /// the next opening recognises (engine/prefs/LogOrigin.h).
    void RecordOrigin();
    /// Notes the identity of the current log beside the store, or that there is none.
    void NoteLog();
    /// SQLite's message for the last error, saying plainly when the file is damaged.
    std::string LastError() const;
    Statement Prepare(const char* sql) const;
    /// Prepares `sql` and steps it to its first row; throws when there is none.
    Statement QueryRow(const char* sql) const;
    int QueryInt(const char* sql) const;
    std::string QueryText(const char* sql) const;
    /// Throws unless `sql` runs to completion.
    void Run(const char* sql) const;
    void CreateSchema() const;
    void LoadEntries();

    /// Runs a prepared statement once; on failure keeps SQLite's message in `failure`.
    bool Step(sqlite3_stmt* statement);
    bool Write(const Change& change);
    /// Writes the pending changes in one transaction; returns what could not be saved, or
    /// nothing when all was.
    std::optional<std::string> WriteChanges(double now);
    /// Ends a flush that cannot complete: nothing of it stays, everything stays pending.
    std::string Abandon();

    std::filesystem::path path;
    /// Taken before anything looks at the file, and let go after the database closed.
    std::optional<StoreLock> lock;
    std::optional<std::uint32_t> logOrigin;
    std::string notedLog;
    /// The file the store opened, and when the path was last checked to still lead to it.
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
    } file;
    double lastFileCheck = 0;
    std::unique_ptr<sqlite3, DatabaseCloser> database;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement erase;
    Statement clear;
    /// Indices of the changes the current flush could not write; reused across flushes.
    std::vector<std::size_t> failed;
    std::string failure;
    SaveClock clock = SteadySeconds;
    SaveFailureReport report;
    /// Declared after the database, which it uses until it goes.
    std::optional<WalCheckpoints> checkpoints;
};

}  // namespace engine
