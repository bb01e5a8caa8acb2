// Reading one JSON data file within our limits: caps on size, nesting and the entries
// of one array or object, all checked before the parser builds anything.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
    static constexpr std::size_t maxBytes = 4 * 1024 * 1024;
    static constexpr int maxDepth = 64;
    /// Far above what any file of the game holds; each entry can become a scene object.
    static constexpr std::size_t maxArrayEntries = 5000;
    static constexpr std::size_t maxObjectMembers = 1000;
};

/// Parses `text`; throws DataError naming `file` for malformed JSON, or text over the limits.
nlohmann::json ParseJson(std::string_view text, const std::string& file);
/// Reads and parses a file; a missing or unreadable file is a DataError too.
nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& displayName);

}  // namespace engine
