// Read-only connections, with the database file alone or with its log.
#include "engine/prefs/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <cctype>

namespace engine {

void ConnectionCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

Connection OpenForReading(const std::string& name, int flags) {
    sqlite3* opened = nullptr;
    const int status =
        sqlite3_open_v2(name.c_str(), &opened, SQLITE_OPEN_READONLY | flags, nullptr);
    Connection connection(opened);
    if (status != SQLITE_OK) {
        return nullptr;
    }
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return connection;
}

Connection OpenFileAlone(const std::filesystem::path& file) {
    // "immutable" makes SQLite read the file as it is: no locks, no log.
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            constexpr char digits[] = "0123456789ABCDEF";
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 0xF];
        }
    }
    return OpenForReading(uri + "?immutable=1", SQLITE_OPEN_URI);
}

}  // namespace engine
