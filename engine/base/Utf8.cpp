// The lead byte tells the length and the range the second byte must fall in; the rest
// must be continuation bytes. That excludes overlong forms, surrogates and code points
// past U+10FFFF without decoding first.
#include "engine/base/Utf8.h"

namespace engine {
namespace {

// Judges the unit at the front of a text, and walks whole texts by repeating that check. The walks
// advance by the unit's length, at least 1 even for a stray byte, so they end. They test for
// remaining bytes first, because the check reads byte 0 at once.
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

Utf8Unit FirstUtf8Unit(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0, a second byte below A0 would give a point under 0x800, which fits two bytes;
        // after ED, one above 9F would give a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    // The size test comes first: it keeps byte(1) and the loop below inside the text.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return {};
    }
    // For length 3 the mask is 0x0F, so E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return {};
        }
        point = point << 6 | (byte(i) & 0x3F);
    }
    return {point, length, true};
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    points.reserve(text.size());
    while (!text.empty()) {
        const Utf8Unit unit = FirstUtf8Unit(text);
        points.push_back(unit.formed ? unit.point : kReplacement);
        text.remove_prefix(unit.length);
    }
    return points;
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const Utf8Unit unit = FirstUtf8Unit(text);
        if (!unit.formed) {
            return false;
        }
        text.remove_prefix(unit.length);
    }
    return true;
}

std::size_t Utf8Boundary(std::string_view text, std::size_t length) {
    std::size_t boundary = 0;
    while (boundary < text.size()) {
        const std::size_t next = boundary + FirstUtf8Unit(text.substr(boundary)).length;
        // With E2 82 AC and length 2, next is 3, so the boundary stays 0.
        if (next > length) {
            break;
        }
        boundary = next;
    }
    return boundary;
}

}  // namespace engine
