// Reading write-ahead log headers and keeping the store's log origin.
#include "engine/prefs/sqlite/LogOrigin.h"

#include <sqlite3.h>

#include <array>
#include <stdexcept>
#include <string>

#include "engine/prefs/sqlite/StoreCheck.h"

namespace engine {
namespace {

// The last bit is clear here; ReadLogHeader masks it off before comparing, as either value of it
// is valid.
constexpr std::uint32_t kMagic = 0x377f0682;
constexpr std::uint32_t kVersion = 3007000;

// The caller makes sure that four bytes exist from `at`. The cast keeps a byte of 0x80 or more
// from being sign-extended over the bytes already shifted in. Bytes 00 00 10 00 give 4096.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i > 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i - 1]);
    }
    return value;
}

/// SQLite's log checksum over the first 24 bytes; the magic number's last bit says in
/// which byte order its words are read.
std::array<std::uint32_t, 2> HeaderChecksum(std::string_view bytes, bool bigEndianWords) {
    // Each sum feeds the other, so the order counts: `second` adds the `first` just updated.
    // Overflow wraps modulo 2^32, as the checksum requires.
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    for (std::size_t at = 0; at < 24; at += 8) {
        first += (bigEndianWords ? BigEndian(bytes, at) : LittleEndian(bytes, at)) + second;
        second += (bigEndianWords ? BigEndian(bytes, at + 4) : LittleEndian(bytes, at + 4)) + first;
    }
    return {first, second};
}

/// Runs `sql`; on failure leaves no transaction open and throws with SQLite's message.
void Run(sqlite3* database, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before the message is freed and before the rollback, which would replace the
        // connection's own error text.
        const std::string reason = message ? message : sqlite3_errmsg(database);
        sqlite3_free(message);
        // Autocommit is off when a BEGIN in `sql` succeeded but its COMMIT did not; left open,
        // that transaction would make the next BEGIN fail.
        if (!sqlite3_get_autocommit(database)) {
            sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw std::runtime_error(reason);
    }
}

// Delete and insert share one transaction, so the table holds a single row afterwards and other
// connections don't see it empty in between.
void WriteOrigin(sqlite3* database, std::uint32_t origin) {
    Run(database, "BEGIN IMMEDIATE; DELETE FROM store_log; INSERT INTO store_log VALUES(" +
                      std::to_string(origin) + "); COMMIT");
}

bool HasOriginTable(sqlite3* database) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database,
                           "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                           "'store_log'",
                           -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(database));
    }
    const int status = sqlite3_step(statement);
    const bool found = status == SQLITE_ROW && sqlite3_column_int(statement, 0) == 1;
    sqlite3_finalize(statement);
    // count(*) yields a row even when nothing matches, so any other status is an error rather than
    // a missing table.
    if (status != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(database));
    }
    return found;
}

}  // namespace

std::optional<LogHeader> ReadLogHeader(std::string_view bytes) {
    if (bytes.size() < kLogHeaderSize) {
        return std::nullopt;
    }
    const std::uint32_t magic = BigEndian(bytes, 0);
    const std::uint32_t pageSize = BigEndian(bytes, 8);
    // 4096 & 4095 is 0, while 4097 & 4096 is not. Zero passes this test too, and is refused by the
    // lower bound of 512.
    const bool powerOfTwo = (pageSize & (pageSize - 1)) == 0;
    if ((magic & ~1u) != kMagic || BigEndian(bytes, 4) != kVersion || pageSize < 512 ||
        pageSize > 65536 || !powerOfTwo) {
        return std::nullopt;
    }
    const auto checksum = HeaderChecksum(bytes, (magic & 1) != 0);
    // The stored sums are big-endian whichever byte order the magic number chose for the summed
    // words.
    if (checksum[0] != BigEndian(bytes, 24) || checksum[1] != BigEndian(bytes, 28)) {
        return std::nullopt;
    }
    const std::uint32_t checkpoints = BigEndian(bytes, 12);
    const std::uint32_t firstSalt = BigEndian(bytes, 16);
    // SQLite raises both the checkpoint number and the first salt by one whenever it restarts the
    // log, so their difference stays the same for the log's whole life: 103 - 3 and 104 - 4 are
    // both 100. The subtraction may wrap, which does no harm in unsigned arithmetic.
    return LogHeader{pageSize, firstSalt - checkpoints, checkpoints, firstSalt,
                     BigEndian(bytes, 20)};
}

// Read through SQLite's own file so that it shows what SQLite wrote, whatever file system
// layer lies below.
std::optional<LogHeader> OpenLogHeader(sqlite3* database) {
    // SQLite owns this file object, so it is not closed here. Null methods mean that the file is
    // not open, as before the connection has used a log.
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(database, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK ||
        log == nullptr || log->pMethods == nullptr) {
        return std::nullopt;
    }
    std::string bytes(kLogHeaderSize, '\0');
    // A log shorter than the header makes a short read, which is not SQLITE_OK and so counts as no
    // header.
    if (log->pMethods->xRead(log, bytes.data(), static_cast<int>(bytes.size()), 0) != SQLITE_OK) {
        return std::nullopt;
    }
    return ReadLogHeader(bytes);
}

std::string LogNote(const LogHeader& header) {
    return "log " + std::to_string(header.origin) + " " + std::to_string(header.checkpoints) + " " +
           std::to_string(header.firstSalt) + " " + std::to_string(header.secondSalt);
}

// Begins like LogNote, so JudgeByNote finds any log of this origin Stale against it, not
// OtherOrigin.
std::string NoLogNote(std::uint32_t origin) {
    return "log " + std::to_string(origin) + " none";
}

NoteVerdict JudgeByNote(const LogHeader& header, const std::string& note) {
    // The closing space keeps origin 12 from matching a note that begins "log 123 ".
    const std::string prefix = "log " + std::to_string(header.origin) + " ";
    if (!note.starts_with(prefix)) {
        return NoteVerdict::OtherOrigin;
    }
    return note == LogNote(header) ? NoteVerdict::Current : NoteVerdict::Stale;
}

// Nothing is returned both when the table is missing and when it has no row; SQL errors throw.
std::optional<std::uint32_t> RecordedLogOrigin(sqlite3* database) {
    if (!HasOriginTable(database)) {
        return std::nullopt;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT origin FROM store_log", -1, &statement, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(database));
    }
    const int status = sqlite3_step(statement);
    std::optional<std::uint32_t> origin;
    if (status == SQLITE_ROW) {
        // Read as 64 bits because an origin can exceed 2147483647, the largest 32-bit signed
        // value.
        origin = static_cast<std::uint32_t>(sqlite3_column_int64(statement, 0));
    }
    sqlite3_finalize(statement);
    if (status != SQLITE_ROW && status != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(database));
    }
    return origin;
}

void RecordLogOrigin(sqlite3* database) {
    if (!HasOriginTable(database)) {
        Run(database, kLogOriginTableSql);
    }
    const std::optional<std::uint32_t> recorded = RecordedLogOrigin(database);
    std::optional<LogHeader> header = OpenLogHeader(database);
    if (!header) {
        // No log yet: the first write starts one, and its header tells the origin.
        WriteOrigin(database, 0);
        // The 0 just written only serves to start the log; the real origin replaces it below.
        header = OpenLogHeader(database);
        if (!header) {
            throw std::runtime_error("no write-ahead log after a write");
        }
    } else if (recorded == header->origin) {
        // The origin is already recorded, so neither a write nor a checkpoint is needed. An empty
        // `recorded` never equals an origin and goes on to the write.
        return;
    }
    // Should this write restart the log, the origin read before it still holds, since both numbers
    // it comes from move together.
    WriteOrigin(database, header->origin);
    // Into the database file, where a check before opening reads it.
    int logFrames = 0;
    int copiedFrames = 0;
    // A passive checkpoint copies what it can without waiting for other connections' readers or
    // writers.
    const int status = sqlite3_wal_checkpoint_v2(database, "main", SQLITE_CHECKPOINT_PASSIVE,
                                                 &logFrames, &copiedFrames);
    if (status != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(database));
    }
}

}  // namespace engine
