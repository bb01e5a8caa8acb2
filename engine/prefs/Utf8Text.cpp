// Showing stray bytes, and hex.
#include "engine/prefs/Utf8Text.h"

#include <cstddef>

#include "engine/base/Utf8.h"

namespace engine {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

// Gives -1 for a character that is no hex digit, which BytesFromHex turns into a refusal; 'c' and
// 'C' both give 12.
int DigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const Utf8Unit unit = FirstUtf8Unit(text);
        if (unit.formed) {
            shown.append(text.substr(0, unit.length));
        } else {
            // Through unsigned char, as a negative char would make a negative index into kDigits;
            // byte 0xE9 gives digits 14 and 9, shown as `\xe9`.
            const auto stray = static_cast<unsigned char>(text[0]);
            shown += "\\x";
            shown += kDigits[stray >> 4];
            shown += kDigits[stray & 0xF];
        }
        // The loop relies on a length of at least 1 to end, and on exactly 1 for a stray byte,
        // since only text[0] was shown.
        text.remove_prefix(unit.length);
    }
    return shown;
}

std::string HexBytes(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

std::optional<std::string> BytesFromHex(std::string_view hex) {
    // Empty input passes and gives an empty string, which is distinct from nothing.
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = DigitValue(hex[i]);
        const int low = DigitValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "e9" is 14 * 16 + 9 = 233, the byte 0xE9.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

}  // namespace engine
