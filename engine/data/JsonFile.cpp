// Limits first, then the parser: the packaged JSON library copies and prints
// deep trees recursively, and every entry becomes a node, so depth and counts are
// checked on the raw text.
#include "engine/data/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/base/FileDescriptor.h"
#include "engine/base/ReadAll.h"
#include "engine/data/DataError.h"

namespace engine {
namespace {

/// What the limits look at, read from the raw text; brackets, commas and colons inside
/// strings do not count. Malformed text is left to the parser.
struct Shape {
    int depth = 0;
    std::size_t arrayEntries = 0;
    std::size_t objectMembers = 0;

    bool Within() const {
        return depth <= JsonLimits::maxDepth && arrayEntries <= JsonLimits::maxArrayEntries &&
               objectMembers <= JsonLimits::maxObjectMembers;
    }
};

/// The shape of `text`, the scan stopping at the first limit passed.
Shape ShapeOf(std::string_view text) {
    struct Open {
        bool array;
        bool filled;
        std::size_t commas;
    };
    std::vector<Open> open;
    Shape shape;
    const char* const end = text.data() + text.size();
    const auto fill = [&] {
        if (!open.empty()) {
            open.back().filled = true;
        }
    };
    for (const char* at = text.data(); at < end && shape.Within(); ++at) {
        const char c = *at;
        if (c == '"') {
            fill();
            // Jump to the closing quote: one not preceded by an odd run of backslashes.
            for (;;) {
                at = static_cast<const char*>(std::memchr(at + 1, '"', end - at - 1));
                if (!at) {
                    return shape;
                }
                const char* escapes = at;
                while (escapes[-1] == '\\') {
                    --escapes;
                }
                if ((at - escapes) % 2 == 0) {
                    break;
                }
            }
        } else if (c == '[' || c == '{') {
            fill();
            open.push_back({c == '[', false, 0});
            shape.depth = std::max(shape.depth, static_cast<int>(open.size()));
        } else if (c == ']' || c == '}') {
            if (open.empty()) {
                continue;
            }
            const Open closed = open.back();
            open.pop_back();
            const std::size_t count = closed.filled ? closed.commas + 1 : 0;
            std::size_t& largest = closed.array ? shape.arrayEntries : shape.objectMembers;
            largest = std::max(largest, count);
        } else if (c == ',') {
            if (!open.empty()) {
                ++open.back().commas;
                const std::size_t count = open.back().commas + 1;
                std::size_t& largest = open.back().array ? shape.arrayEntries : shape.objectMembers;
                largest = std::max(largest, count);
            }
        } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            fill();
        }
    }
    return shape;
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::string& file) {
    if (text.size() > JsonLimits::maxBytes) {
        throw DataError(file + ": file is larger than " + std::to_string(JsonLimits::maxBytes) +
                        " bytes");
    }
    const Shape shape = ShapeOf(text);
    if (shape.depth > JsonLimits::maxDepth) {
        throw DataError(file + ": nested deeper than " + std::to_string(JsonLimits::maxDepth) +
                        " levels");
    }
    if (shape.arrayEntries > JsonLimits::maxArrayEntries) {
        throw DataError(file + ": an array holds more than " +
                        std::to_string(JsonLimits::maxArrayEntries) + " entries");
    }
    if (shape.objectMembers > JsonLimits::maxObjectMembers) {
        throw DataError(file + ": an object holds more than " +
                        std::to_string(JsonLimits::maxObjectMembers) + " members");
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Besides syntax errors, a number beyond the range of a double. The library's message
        // starts with its own prefix; keep the position and the reason.
        const std::string what = error.what();
        const std::size_t prefix = what.find("] ");
        throw DataError(file + ": not valid JSON: " +
                        (prefix == std::string::npos ? what : what.substr(prefix + 2)));
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& displayName) {
    const auto failed = [&](std::string_view what) {
        const std::error_code reason(errno, std::system_category());
        return DataError(displayName + ": " + std::string(what) + ": " + reason.message());
    };
    // Open, size and read with one call each: on small files the system calls cost as much as
    // parsing, and a stream adds its own.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const int descriptor = file.Get();
    if (descriptor < 0) {
        throw failed("cannot read file");
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        throw failed("cannot read file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > JsonLimits::maxBytes) {
        throw DataError(displayName + ": file is larger than " +
                        std::to_string(JsonLimits::maxBytes) + " bytes");
    }
    const std::optional<std::string> text =
        ReadAll(descriptor, static_cast<std::size_t>(status.st_size));
    if (!text) {
        throw failed("cannot read file");
    }
    return ParseJson(*text, displayName);
}

}  // namespace engine
