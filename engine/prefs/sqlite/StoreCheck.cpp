// Checking a database against the store the game makes.
#include "engine/prefs/sqlite/StoreCheck.h"

#include <sqlite3.h>

#include <string_view>

namespace engine {
namespace {

// Decides whether an open database is a store this game can use, giving a one-line reason when it
// is not. StoreProblem asks for the application id, then the format version, then SQLite's own
// quick check, and ends with LayoutProblem, which compares the table definitions as text. Each
// stage returns at its first problem, so later ones can count on the earlier ones having passed.
// Ask and ErrorText turn SQLite's failures into the same kind of text.
std::string ColumnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // A NULL column, such as the sql of an index SQLite made itself, becomes an empty string.
    return text ? std::string(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

/// SQLite's message for the last error, saying plainly when the file is damaged.
std::string ErrorText(sqlite3* database) {
    // Keeps the primary code of an extended one: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xFF is 11,
    // SQLITE_CORRUPT.
    const int code = sqlite3_errcode(database) & 0xFF;
    const std::string message = sqlite3_errmsg(database);
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? "damaged (" + message + ")" : message;
}

/// The first column of the first row of `sql`, as text; or the error.
struct Answer {
    std::string text;
    std::optional<std::string> error;
};

// A statement that yields no row counts as an error too, so an Answer without one holds a real
// first column.
Answer Ask(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Answer answer;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
        answer.error = ErrorText(database);
        return answer;
    }
    if (sqlite3_step(statement) == SQLITE_ROW) {
        answer.text = ColumnString(statement, 0);
    } else {
        // Read before sqlite3_finalize, while the connection still describes this step.
        answer.error = ErrorText(database);
    }
    sqlite3_finalize(statement);
    return answer;
}

}  // namespace

std::optional<std::string> LayoutProblem(sqlite3* database) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT type, name, sql FROM sqlite_master", -1, &statement,
                           nullptr) != SQLITE_OK) {
        return ErrorText(database);
    }
    std::optional<std::string> problem;
    bool hasPrefs = false;
    int status = SQLITE_ROW;
    // Stops at the first problem with status still SQLITE_ROW, which is why the check after the
    // loop looks at problem first.
    while (!problem && (status = sqlite3_step(statement)) == SQLITE_ROW) {
        const std::string type = ColumnString(statement, 0);
        const std::string name = ColumnString(statement, 1);
        const std::string sql = ColumnString(statement, 2);
        const bool isTable = type == "table";
        if (isTable && name == "prefs") {
            hasPrefs = true;
            // The comparison is exact: even different spacing in the CREATE statement makes the
            // table count as foreign.
            if (sql != kPrefsTableSql) {
                problem =
                    "not laid out as a preference store (its table prefs is not the "
                    "game's: " +
                    sql + ")";
            }
        } else if (isTable && name == "store_log" && sql != kLogOriginTableSql) {
            problem =
                "not laid out as a preference store (its table store_log is not the "
                "game's: " +
                sql + ")";
        }
    }
    if (!problem && status != SQLITE_DONE) {
        problem = ErrorText(database);
    }
    sqlite3_finalize(statement);
    if (!problem && !hasPrefs) {
        problem = "not laid out as a preference store (no such table: prefs)";
    }
    return problem;
}

std::optional<std::string> StoreProblem(sqlite3* database) {
    const Answer id = Ask(database, "PRAGMA application_id");
    if (id.error) {
        return id.error;
    }
    if (id.text != std::to_string(kApplicationId)) {
        return "not a preference store (it is some other database)";
    }
    const Answer version = Ask(database, "PRAGMA user_version");
    if (version.error) {
        return version.error;
    }
    const int found = std::stoi(version.text);
    // With kFormatVersion 1, a 2 is reported as newer, while 0 or a negative number falls through
    // to the unknown format below.
    if (found > kFormatVersion) {
        return "written by a newer version of the game (format " + version.text + ")";
    }
    if (found != kFormatVersion) {
        return "unknown store format " + version.text;
    }
    // Reports the first problem found, as "*** in database main ***\n<problem>".
    const Answer verdict = Ask(database, "PRAGMA quick_check(1)");
    if (verdict.error) {
        return verdict.error;
    }
    if (verdict.text != "ok") {
        std::string first = verdict.text;
        // In "*** in database main ***\nPage 3 ..." the match is at 21, so 25 characters go and
        // the text starts at "Page 3". Without that heading nothing is erased.
        const std::size_t start = first.find("***\n");
        first.erase(0, start == std::string::npos ? 0 : start + 4);
        return "damaged (" + first.substr(0, first.find('\n')) + ")";
    }
    return LayoutProblem(database);
}

}  // namespace engine
