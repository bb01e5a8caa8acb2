// A write-ahead log lying beside a store that is not its own (another program's, another
// copy's, garbage): SQLite would merge it into the store as soon as it opened the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Run before SQLite opens the store file `store` (which may not exist yet). A log
/// beside it that does not belong to it is renamed to "<log>.rejected-<time>" and one
/// warning says so; the store's own log, a log another connection has open, and a log
/// beside a file that is not a usable store are left alone. True when a log with something
/// in it is left. `note` is what the store noted of its current log (StoreLock), so that an
/// earlier copy of its own log is told from it. Throws std::runtime_error when a log to set
/// aside cannot be moved.
bool SetAsideStrayLog(const std::filesystem::path& store, const std::optional<std::string>& note);

/// True while a connection in another process has the log of `store` open: a game or a
/// prefs command is using it. Asks about a lock without taking one.
bool LogInUse(const std::filesystem::path& store);

}  // namespace engine
