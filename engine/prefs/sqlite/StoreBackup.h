// The rolling backup of a store, made at each clean quit, and putting it back.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// A backup that cannot be made or put back; the message is one line saying why.
class StoreBackupError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A game has the store open: "this save is open in another game (pid N)".
class BackupStoreInUseError final : public StoreBackupError {
  public:
    using StoreBackupError::StoreBackupError;
};

/// "prefs.sqlite3.bak" then "prefs.sqlite3.bak.1": the newest backup first.
std::vector<std::filesystem::path> BackupNames(const std::filesystem::path& store);

/// The newest backup file of `store` that exists, whatever it holds.
std::optional<std::filesystem::path> ExistingBackup(const std::filesystem::path& store);

/// Copies the store with SQLite's backup API into a new file, then makes it the newest
/// backup, the one before becoming the older (the older one before that is dropped). The
/// backups stay as they were when anything fails. Throws StoreBackupError.
void WriteRollingBackup(const std::filesystem::path& store);

struct RestoredBackup {
    /// The backup that was put back.
    std::filesystem::path backup;
    /// Where the store that was replaced went; nothing when there was none.
    std::optional<std::filesystem::path> setAside;
};

/// Puts back the newest backup that is a usable store: the store file and its log, when
/// there are any, are renamed to "<store>.damaged-<time>" (and "...-wal"), never deleted,
/// then the backup is copied into place. Refused while a game has the store open
/// (BackupStoreInUseError). Throws StoreBackupError naming each backup and why it cannot be
/// used.
RestoredBackup RestoreBackup(const std::filesystem::path& store);

}  // namespace engine
