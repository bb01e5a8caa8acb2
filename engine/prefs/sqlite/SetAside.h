// Files the store will not use are moved out of the way, never deleted.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// A free name beside `file` for setting it aside: `file.LABEL-20261226T083512Z` (the time
/// now, UTC), with "-2", "-3" ... added while that name is taken.
std::filesystem::path SetAsideName(const std::filesystem::path& file, std::string_view label);

/// Renames `file` to `to`, which must not exist: no other file is replaced. Throws
/// std::filesystem::filesystem_error when it cannot.
void MoveAside(const std::filesystem::path& file, const std::filesystem::path& to);

}  // namespace engine
