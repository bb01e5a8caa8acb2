// A rollback journal lying beside a store: SQLite plays a "hot" one back into the file as
// soon as it opens it, yet the store writes through its write-ahead log and never makes one.
#pragma once

#include <filesystem>

namespace engine {

/// Run before SQLite opens the store file `store`. A hot journal ("<file>-journal" holding a
/// journal header) beside one of our stores is renamed "<journal>.rejected-<time>" with one
/// warning; beside anything else it is left to SQLite, which plays back a file's own journal.
/// Throws std::runtime_error when a journal to set aside cannot be moved.
void SetAsideStrayJournal(const std::filesystem::path& store);

}  // namespace engine
