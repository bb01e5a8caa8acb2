// SQLite's own verdict on a database file, read through a connection of its own.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace test_support {

/// The first line of PRAGMA integrity_check: "ok" for a sound file, else what is wrong.
inline std::string IntegrityVerdict(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            verdict = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return verdict;
}

}  // namespace test_support
