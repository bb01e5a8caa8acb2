// What lies at a store's path, looked at before SQLite opens it: SQLite would make a new
// store behind a dangling link and would try to open a folder or a device as one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

enum class StoreFileKind {
    /// Nothing there: a new store is made.
    Missing,
    /// A file of 0 bytes: a store whose first save never happened, or all that is left of one.
    Empty,
    /// A file with something in it, for SQLite to judge.
    File,
    /// Something no store can be made of; `problem` says what.
    Unusable,
};

struct StoreFile {
    StoreFileKind kind = StoreFileKind::Missing;
    std::string problem;
};

StoreFile InspectStoreFile(const std::filesystem::path& path);

/// True when `path`, or the nearest folder above it that exists, lies on a disk mounted
/// read-only. SQLite's own messages do not say so.
bool OnReadOnlyDisk(const std::filesystem::path& path);

/// What makes the store file at `path` (a file with something in it and no log beside it)
/// unusable, judged from the file alone and without writing: shorter than its header says,
/// or not a store (StoreProblem). Nothing for a usable store, an empty database, or a file
/// SQLite cannot read at all, which opening reports.
std::optional<std::string> FileAloneProblem(const std::filesystem::path& path);

}  // namespace engine
