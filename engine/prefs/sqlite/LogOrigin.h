// Telling a store's own write-ahead log from one that was copied beside it.
//
// SQLite starts a connection's first log with random salts and, at each restart of the
// log, adds one both to the first salt and to the checkpoint count in the log's header.
// Their difference therefore stays the same for every log that a connection, or the next
// one to open the log it left, writes: the log's origin. The store keeps the origin of
// its logs in the table store_log, in the database file itself, so a log found beside the
// file belongs to it only when its origin is the one recorded. A copy of the store, and
// any other database, starts logs of its own origin.
//
// Every connection that writes to a store must record its origin once it has opened it.
//
// A copy of the store's own log taken earlier has its origin too. What tells it from the
// current one is the rest of the header: the checkpoint count and the salts change with each
// restart of the log (every checkpoint), and a new run starting with no log draws a new
// origin. The store notes the current log's identity beside it (StoreLock) after every
// checkpoint and the commit that starts the next log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

/// The size of a write-ahead log's header.
inline constexpr std::size_t kLogHeaderSize = 32;

struct LogHeader {
    std::uint32_t pageSize = 0;
    std::uint32_t origin = 0;
    std::uint32_t checkpoints = 0;
    std::uint32_t firstSalt = 0;
    std::uint32_t secondSalt = 0;
};

/// The note of the current log: "log ORIGIN CHECKPOINTS SALT1 SALT2", or "log ORIGIN none"
/// when no log of that origin may lie beside the store (just emptied, or closed).
std::string LogNote(const LogHeader& header);
std::string NoLogNote(std::uint32_t origin);
/// Whether `note` says something of logs of `header`'s origin, and if so whether `header`
/// is the log it names.
enum class NoteVerdict { OtherOrigin, Current, Stale };
NoteVerdict JudgeByNote(const LogHeader& header, const std::string& note);

/// The header of a write-ahead log, from the log's first `kLogHeaderSize` bytes; nothing
/// when they are not a valid header (wrong magic number, version, page size or checksum).
std::optional<LogHeader> ReadLogHeader(std::string_view bytes);

/// The header of the log `database` has open, read through SQLite's own file; nothing when
/// the log is empty or not open.
std::optional<LogHeader> OpenLogHeader(sqlite3* database);

/// The origin recorded in `database`, or nothing when there is none (a store made before
/// origins were kept). Throws std::runtime_error when it cannot be read.
std::optional<std::uint32_t> RecordedLogOrigin(sqlite3* database);

/// Makes sure the origin of the log `database` writes is recorded and checkpointed into
/// the database file: starts the log when there is none yet. Throws std::runtime_error
/// with SQLite's message when a step fails.
void RecordLogOrigin(sqlite3* database);

}  // namespace engine
