// What makes a database a preference store: the marks in its header and its tables, as
// the game makes them and as an opened file must hold them.
#pragma once

#include <optional>
#include <string>

struct sqlite3;

namespace engine {

/// Marks the file as ours in its header ("DCLP").
inline constexpr int kApplicationId = 0x44434C50;
/// The layout of the prefs table; a newer game may raise it.
inline constexpr int kFormatVersion = 1;

/// Each entry: its key, the kind of its value, the value.
inline constexpr const char* kPrefsTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
/// One row: where the store's write-ahead logs descend from (engine/prefs/LogOrigin.h).
inline constexpr const char* kLogOriginTableSql = "CREATE TABLE store_log(origin INTEGER NOT NULL)";

/// What is wrong with the tables of `database`, or nothing when they are the store's: the
/// table prefs exactly as made, and store_log, when there (older stores lack it), too.
/// What else a file holds is left to it. Reads only.
std::optional<std::string> LayoutProblem(sqlite3* database);

/// What makes the database of a non-empty file unusable as a store (another program's
/// database, another format, damage, another layout), or nothing. Reads only.
std::optional<std::string> StoreProblem(sqlite3* database);

}  // namespace engine
