// Limits first, then the parser: the packaged JSON library copies and prints
// deep trees recursively, so depth is checked on the raw text.
#include "engine/data/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/data/DataError.h"

namespace engine {
namespace {

/// The deepest nesting of arrays and objects, ignoring brackets inside strings.
int NestingDepth(std::string_view text, int stopAbove) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > stopAbove) {
                return deepest;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::string& file) {
    if (text.size() > JsonLimits::maxBytes) {
        throw DataError(file + ": file is larger than " + std::to_string(JsonLimits::maxBytes) +
                        " bytes");
    }
    if (NestingDepth(text, JsonLimits::maxDepth) > JsonLimits::maxDepth) {
        throw DataError(file + ": nested deeper than " + std::to_string(JsonLimits::maxDepth) +
                        " levels");
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // The library's message starts with its own prefix; keep the position and the reason.
        std::string what = error.what();
        const std::size_t reason = what.find("parse error");
        throw DataError(file + ": not valid JSON: " +
                        (reason == std::string::npos ? what : what.substr(reason)));
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& displayName) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        throw DataError(displayName + ": cannot read file: " + error.message());
    }
    if (size > JsonLimits::maxBytes) {
        throw DataError(displayName + ": file is larger than " +
                        std::to_string(JsonLimits::maxBytes) + " bytes");
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw DataError(displayName + ": cannot open file");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return ParseJson(text.str(), displayName);
}

}  // namespace engine
