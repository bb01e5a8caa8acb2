// Reading a file whose size is known from its descriptor, in as few calls as it takes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// Reads up to `size` bytes from `descriptor` (fewer when the file ends first); nothing,
/// with errno set, when a read fails.
std::optional<std::string> ReadAll(int descriptor, std::size_t size);

}  // namespace engine
