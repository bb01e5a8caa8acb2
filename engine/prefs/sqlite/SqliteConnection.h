// Plain SQLite connections for looking at store files without changing them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace engine {

struct ConnectionCloser {
    void operator()(sqlite3* database) const;
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

/// A connection to `name` (a path, or a URI with SQLITE_OPEN_URI in `flags`) that only
/// reads and never checkpoints on closing, so the files stay as they are; null when it
/// cannot be opened.
Connection OpenForReading(const std::string& name, int flags = 0);

/// The database file alone, read only, its write-ahead log ignored; null when it cannot
/// be opened.
Connection OpenFileAlone(const std::filesystem::path& file);

}  // namespace engine
