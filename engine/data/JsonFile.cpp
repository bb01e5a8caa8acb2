// Limits first, then the parser: the packaged JSON library copies and prints
// deep trees recursively, so depth is checked on the raw text.
#include "engine/data/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/data/DataError.h"

namespace engine {
namespace {

/// The deepest nesting of arrays and objects, ignoring brackets inside strings.
int NestingDepth(std::string_view text, int stopAbove) {
    int depth = 0;
    int deepest = 0;
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); at < end; ++at) {
        const char c = *at;
        if (c == '"') {
            // Jump to the closing quote: one not preceded by an odd run of backslashes.
            for (;;) {
                at = static_cast<const char*>(std::memchr(at + 1, '"', end - at - 1));
                if (!at) {
                    return deepest;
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

/// Closes the file however the read ends.
struct OpenFile {
    explicit OpenFile(int descriptor) : descriptor(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    const int descriptor;
};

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
    const auto failed = [&](std::string_view what) {
        const std::error_code reason(errno, std::system_category());
        return DataError(displayName + ": " + std::string(what) + ": " + reason.message());
    };
    // Open, size and read with one call each: on small files the system calls cost as much as
    // parsing, and a stream adds its own.
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const int descriptor = file.descriptor;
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
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ::read(descriptor, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw failed("cannot read file");
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    text.resize(filled);
    return ParseJson(text, displayName);
}

}  // namespace engine
