// UTF-8 checking, showing stray bytes, and hex.
#include "engine/prefs/Utf8Text.h"

#include <cstddef>

namespace engine {
namespace {

/// The length of the well-formed UTF-8 character at the start of `text`, or 0. Overlong
/// forms, surrogates and code points past U+10FFFF are not well formed.
std::size_t CharacterLength(std::string_view text) {
    // Bytes are compared as unsigned, since a plain char may be negative from 0x80 up. `text` must
    // not be empty: its first byte is read unchecked, and both callers loop only while text is
    // left.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The range allowed for the second byte; some lead bytes narrow it below.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are missing because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0, a second byte under 0xA0 would spell a code point below U+0800, which fits
        // in two bytes.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        // 0xED 0xA0 would begin U+D800, the first surrogate.
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same two limits for four bytes: below 0x90 the code point would fit in three, and
        // above 0x8F after 0xF4 it would pass U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so a character cut off by the end of the text is refused without
    // reading past it.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

constexpr char kDigits[] = "0123456789abcdef";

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

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        if (length == 0) {
            const auto stray = static_cast<unsigned char>(text[0]);
            shown += "\\x";
            shown += kDigits[stray >> 4];
            shown += kDigits[stray & 0xF];
            // Only one byte is dropped, so the next is judged afresh: E2 28 A1 is shown as
            // \xe2(\xa1, keeping the bracket.
            text.remove_prefix(1);
        } else {
            shown.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return shown;
}

std::string HexBytes(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Without the cast, a negative char would give a negative index into the digits.
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

std::optional<std::string> BytesFromHex(std::string_view hex) {
    // An even length also keeps hex[i + 1] in range below. Empty input passes and gives empty
    // bytes, which is different from nothing.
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
        // "4f" gives 4 * 16 + 15, the byte 79.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

}  // namespace engine
