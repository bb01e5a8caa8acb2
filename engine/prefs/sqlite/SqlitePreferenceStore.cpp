// The SQLite preference store: opening and recognising the file, loading it, and the
// write-behind flush.
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/prefs/sqlite/LogOrigin.h"
#include "engine/prefs/sqlite/StoreBackup.h"
#include "engine/prefs/sqlite/StoreCheck.h"
#include "engine/prefs/sqlite/StoreFileCheck.h"
#include "engine/prefs/sqlite/StrayJournal.h"
#include "engine/prefs/sqlite/StrayLog.h"

namespace engine {
namespace {

/// How long to wait for another connection's write lock before giving up on a flush.
constexpr int busyTimeoutMs = 50;

/// Stored in the kind column; never renumber.
enum class Kind { Int = 0, Float = 1, String = 2 };

std::string OneLine(const std::filesystem::path& path, const std::string& reason) {
    std::string message = "preference store \"" + path.string() + "\": " + reason;
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

/// A text column as bytes (NULL reads as empty); valid until the statement moves on.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(
                      text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

}  // namespace

void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& path)
    : path(path), report(path.string()) {
    Open(true);
}

void SqlitePreferenceStore::Open(bool load) {
    OpenFile();
    // Nothing is written before the file is known to be ours or empty.
    const bool fresh = IsFresh();
    // Takes the write lock without writing, so a file we could read but not write is
    // refused now rather than at the first flush.
    Run("BEGIN IMMEDIATE");
    Run("ROLLBACK");
    if (QueryText("PRAGMA journal_mode=WAL") != "wal") {
        Fail("cannot use a write-ahead log");
    }
    // With the write-ahead log a commit survives the process being killed; a power cut
    // may lose those not yet copied back, which WalCheckpoints keeps to the last second.
    Run("PRAGMA synchronous=NORMAL");
    if (fresh) {
        CreateSchema();
    }
    RecordOrigin();
    if (load) {
        LoadEntries();
    }
    // Accepted: from now on closing may copy the log into the file, as usual.
    sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    begin = Prepare("BEGIN IMMEDIATE");
    commit = Prepare("COMMIT");
    rollback = Prepare("ROLLBACK");
    upsert = Prepare(
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    erase = Prepare("DELETE FROM prefs WHERE key = ?1");
    clear = Prepare("DELETE FROM prefs");
    checkpoints.emplace(database.get(), busyTimeoutMs);
    struct stat opened {};
    if (::stat(path.c_str(), &opened) == 0) {
        file = {opened.st_dev, opened.st_ino};
    }
    lastFileCheck = clock();
}

void SqlitePreferenceStore::Close() {
    checkpoints.reset();
    for (Statement* statement : {&begin, &commit, &rollback, &upsert, &erase, &clear}) {
        statement->reset();
    }
    database.reset();
}

bool SqlitePreferenceStore::FileStillThere() const {
    struct stat now {};
    return ::stat(path.c_str(), &now) == 0 && now.st_dev == file.device &&
           now.st_ino == file.inode && now.st_nlink > 0;
}

void SqlitePreferenceStore::MakeFileAgain(double now) {
    if (database) {
        Log::Warning(OneLine(path,
                             "the file was deleted or replaced while the game ran; the "
                             "whole saved game is written to it anew"));
    }
    Close();
    lock.reset();
    try {
        Open(false);
        ChangeAll();
    } catch (const PreferenceStoreError& error) {
        Close();
        report.Failed(error.what(), now);
    }
}

void SqlitePreferenceStore::FinalFlush() {
    // At quit, the file is looked at whatever the time since the last look.
    lastFileCheck = -std::numeric_limits<double>::infinity();
    Flush();
}

void SqlitePreferenceStore::OpenFile() {
    if (path.empty()) {
        // SQLite would quietly make a temporary database of an empty name.
        Fail("no file name given");
    }
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            Fail("cannot create its folder: " + error.message());
        }
    }
    // What no store can be made of is refused before the lock file appears beside it.
    if (const StoreFile found = InspectStoreFile(path); found.kind == StoreFileKind::Unusable) {
        Reject(found.problem);
    }
    lock.emplace(path);
    CheckFileBeforeOpening();
    sqlite3* opened = nullptr;
    const int status =
        sqlite3_open_v2(path.c_str(), &opened,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    database.reset(opened);
    if (status != SQLITE_OK) {
        Fail(opened ? LastError() : sqlite3_errstr(status));
    }
    // Until the file is known to be a store, closing must not copy a log into it.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(database.get(), busyTimeoutMs);
    // SQLite quietly falls back to reading only when the file is write-protected.
    if (sqlite3_db_readonly(database.get(), "main") == 1) {
        Fail(OnReadOnlyDisk(path) ? "cannot be opened for writing: the disk is read-only"
                                  : "cannot be opened for writing");
    }
}

void SqlitePreferenceStore::CheckFileBeforeOpening() const {
    const StoreFile file = InspectStoreFile(path);
    if (file.kind == StoreFileKind::Unusable) {
        Reject(file.problem);
    }
    // A new game over an empty file would soon roll the backups over with nothing.
    if (file.kind == StoreFileKind::Empty && ExistingBackup(path)) {
        Reject("is empty (0 bytes)");
    }
    bool logLeft = false;
    try {
        SetAsideStrayJournal(path);
        logLeft = SetAsideStrayLog(path, lock->Note());
    } catch (const std::runtime_error& error) {
        Fail(error.what());
    }
    if (file.kind == StoreFileKind::Empty) {
        Log::Warning("preference store \"" + path.string() +
                     "\": the file is empty (0 bytes); a new saved game starts in it");
    }
    // Judged before SQLite opens it for writing, which would make a log and its index beside
    // a file it then refuses. With a log left, only the two together can be judged.
    if (file.kind == StoreFileKind::File && !logLeft) {
        if (const std::optional<std::string> problem = FileAloneProblem(path)) {
            Reject(*problem);
        }
    }
}

bool SqlitePreferenceStore::IsFresh() const {
    // The first query reads the header, which is where a file that is not SQLite at all
    // shows: opening it succeeded without looking.
    const int foundId = QueryInt("PRAGMA application_id");
    const int foundVersion = QueryInt("PRAGMA user_version");
    const int objectCount = QueryInt("SELECT count(*) FROM sqlite_master");
    if (foundId == 0 && foundVersion == 0 && objectCount == 0) {
        return true;
    }
    // Before anything writes: a refused file stays exactly as it was.
    if (const std::optional<std::string> problem = StoreProblem(database.get())) {
        Reject(*problem);
    }
    return false;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Flush();
    // Closing copies the log into the file and removes it: no log of this run may follow.
    Close();
    std::error_code error;
    if (lock && logOrigin &&
        !std::filesystem::exists(std::filesystem::weakly_canonical(path, error).string() + "-wal",
                                 error)) {
        lock->SetNote(NoLogNote(*logOrigin));
    }
}

void SqlitePreferenceStore::Fail(const std::string& reason) const {
    const int code = database ? sqlite3_errcode(database.get()) & 0xFF : SQLITE_OK;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        Reject(reason);
    }
    throw PreferenceStoreError(OneLine(path, reason));
}

void SqlitePreferenceStore::Reject(const std::string& reason) const {
    throw UnusableStoreError(OneLine(path, reason));
}

void SqlitePreferenceStore::RecordOrigin() {
    try {
        RecordLogOrigin(database.get());
    } catch (const std::runtime_error& error) {
        // The store works without it; only a log left by a crash would then be set aside.
        Log::Warning("preferences: could not record the origin of the log of \"" + path.string() +
                     "\": " + error.what());
    }
    NoteLog();
}

void SqlitePreferenceStore::NoteLog() {
    // SQLite restarts the log at a checkpoint that empties it, and at the first commit after
    // one that copied all of it: the header is read again after each flush that wrote.
    std::string note;
    if (const std::optional<LogHeader> header = OpenLogHeader(database.get())) {
        logOrigin = header->origin;
        note = LogNote(*header);
    } else if (logOrigin) {
        note = NoLogNote(*logOrigin);
    }
    if (note != notedLog) {
        lock->SetNote(note);
        notedLog = std::move(note);
    }
}

SqlitePreferenceStore::Statement SqlitePreferenceStore::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr) != SQLITE_OK) {
        Fail(LastError());
    }
    return Statement(statement);
}

SqlitePreferenceStore::Statement SqlitePreferenceStore::QueryRow(const char* sql) const {
    Statement statement = Prepare(sql);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) {
        Fail(LastError());
    }
    return statement;
}

int SqlitePreferenceStore::QueryInt(const char* sql) const {
    return sqlite3_column_int(QueryRow(sql).get(), 0);
}

std::string SqlitePreferenceStore::QueryText(const char* sql) const {
    return std::string(ColumnText(QueryRow(sql).get(), 0));
}

void SqlitePreferenceStore::Run(const char* sql) const {
    const Statement statement = Prepare(sql);
    int status = SQLITE_ROW;
    while (status == SQLITE_ROW) {
        status = sqlite3_step(statement.get());
    }
    if (status != SQLITE_DONE) {
        Fail(LastError());
    }
}

std::string SqlitePreferenceStore::LastError() const {
    const std::string message = sqlite3_errmsg(database.get());
    const int code = sqlite3_errcode(database.get()) & 0xFF;
    // SQLite says "disk I/O error" or "unable to open database file" for a read-only disk.
    const bool refused = code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_READONLY;
    if (refused && (sqlite3_system_errno(database.get()) == EROFS || OnReadOnlyDisk(path))) {
        return "the disk is read-only (" + message + ")";
    }
    return code == SQLITE_CORRUPT ? "damaged (" + message + ")" : message;
}

void SqlitePreferenceStore::CreateSchema() const {
    Run("BEGIN IMMEDIATE");
    Run(kPrefsTableSql);
    Run(kLogOriginTableSql);
    Run(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
    Run(("PRAGMA user_version=" + std::to_string(kFormatVersion)).c_str());
    Run("COMMIT");
}

void SqlitePreferenceStore::LoadEntries() {
    const Statement select = Prepare("SELECT key, kind, value FROM prefs");
    sqlite3_stmt* row = select.get();
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(row)) == SQLITE_ROW) {
        std::string key(ColumnText(row, 0));
        const int type = sqlite3_column_type(row, 2);
        switch (static_cast<Kind>(sqlite3_column_int(row, 1))) {
            case Kind::Int:
                if (type == SQLITE_INTEGER) {
                    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
                    if (value >= std::numeric_limits<int>::min() &&
                        value <= std::numeric_limits<int>::max()) {
                        Load(std::move(key), static_cast<int>(value));
                        continue;
                    }
                }
                break;
            case Kind::Float:
                if (type == SQLITE_NULL) {
                    // SQLite keeps a NaN as NULL.
                    Load(std::move(key), std::numeric_limits<float>::quiet_NaN());
                    continue;
                }
                if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                    // A value beyond the float range becomes infinite, and reads as such.
                    Load(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
                    continue;
                }
                break;
            case Kind::String:
                if (type == SQLITE_TEXT) {
                    Load(std::move(key), std::string(ColumnText(row, 2)));
                    continue;
                }
                break;
        }
        Log::Warning("preferences: ignored \"" + key + "\" in \"" + path.string() +
                     "\": its stored value does not fit its kind");
    }
    if (status != SQLITE_DONE) {
        Fail(LastError());
    }
}

bool SqlitePreferenceStore::Step(sqlite3_stmt* statement) {
    const int status = sqlite3_step(statement);
    const bool done = status == SQLITE_DONE || status == SQLITE_ROW;
    if (!done) {
        failure = LastError();
    }
    sqlite3_reset(statement);
    return done;
}

bool SqlitePreferenceStore::Write(const Change& change) {
    // The bound text is only read while stepping, so it need not be copied.
    const int keyLength = static_cast<int>(change.key.size());
    if (!change.value) {
        sqlite3_bind_text(erase.get(), 1, change.key.data(), keyLength, SQLITE_STATIC);
        return Step(erase.get());
    }
    sqlite3_stmt* statement = upsert.get();
    sqlite3_bind_text(statement, 1, change.key.data(), keyLength, SQLITE_STATIC);
    std::visit(
        [statement](const auto& value) {
            using Type = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Type, int>) {
                sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int));
                sqlite3_bind_int(statement, 3, value);
            } else if constexpr (std::is_same_v<Type, float>) {
                // Every float is exactly a double, so the value comes back bit for bit.
                sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float));
                sqlite3_bind_double(statement, 3, static_cast<double>(value));
            } else {
                sqlite3_bind_int(statement, 2, static_cast<int>(Kind::String));
                sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()),
                                  SQLITE_STATIC);
            }
        },
        *change.value);
    return Step(statement);
}

void SqlitePreferenceStore::Flush() {
    const double now = clock();
    if (now - lastFileCheck >= fileCheckSeconds) {
        lastFileCheck = now;
        if (!database || !FileStillThere()) {
            MakeFileAgain(now);
        }
    }
    if (!database) {
        // Everything stays pending until a file can be made again.
        return;
    }
    const bool writing = HasChanges();
    if (!writing && !checkpoints->Due(now)) {
        return;
    }
    std::optional<std::string> problem;
    // After a failed commit the writes need the room the log took.
    if (!checkpoints->RecoverRoom(now, failure)) {
        problem = "could not copy the log into the file: " + failure;
    }
    if (writing) {
        if (std::optional<std::string> unsaved = WriteChanges(now)) {
            problem = std::move(unsaved);
        }
    }
    if (!checkpoints->RunIfDue(now, failure)) {
        problem = "could not copy the log into the file: " + failure;
    }
    NoteLog();
    if (problem) {
        report.Failed(*problem, now);
    } else {
        report.Saved();
    }
}

std::optional<std::string> SqlitePreferenceStore::WriteChanges(double now) {
    if (!Step(begin.get()) || (ClearPending() && !Step(clear.get()))) {
        return Abandon();
    }
    failed.clear();
    std::string unsaved;
    const std::size_t count = ChangeCount();
    for (std::size_t i = 0; i < count; ++i) {
        const Change change = ChangeAt(i);
        if (Write(change)) {
            continue;
        }
        // Most errors undo only the one statement; a few end the whole transaction.
        if (sqlite3_get_autocommit(database.get())) {
            return Abandon();
        }
        if (unsaved.empty()) {
            unsaved = "\"" + change.key + "\": " + failure;
        }
        failed.push_back(i);
    }
    if (!Step(commit.get())) {
        return Abandon();
    }
    checkpoints->Committed(now);
    ChangesWritten(failed);
    if (failed.empty()) {
        return std::nullopt;
    }
    if (failed.size() > 1) {
        unsaved += " (and " + std::to_string(failed.size() - 1) + " more keys)";
    }
    return unsaved;
}

std::string SqlitePreferenceStore::Abandon() {
    const std::string reason = failure;
    if (!sqlite3_get_autocommit(database.get())) {
        Step(rollback.get());
    }
    checkpoints->CommitFailed();
    return reason;
}

}  // namespace engine
