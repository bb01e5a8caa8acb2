// The read loop shared by data files and scripts.
#include "engine/base/ReadAll.h"

#include <unistd.h>

#include <cerrno>

namespace engine {

// Fills a string made at full size up front, asking on each turn only for the bytes still missing,
// so short reads add up.
std::optional<std::string> ReadAll(int descriptor, std::size_t size) {
    std::string text(size, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ::read(descriptor, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        // End of file came early: the resize below drops the unfilled zero bytes.
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    text.resize(filled);
    return text;
}

}  // namespace engine
