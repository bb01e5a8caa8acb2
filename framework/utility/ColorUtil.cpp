// Parsing hexadecimal colour text.
#include "framework/utility/ColorUtil.h"

#include <stdexcept>
#include <string>

namespace VX::Utility {
namespace {

/// The value of one hexadecimal digit, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Needs `at + 1` to lie inside the text, which HexToColor ensures by checking the length first.
float Channel(std::string_view hex, std::size_t at) {
    const int high = HexDigit(hex[at]);
    const int low = HexDigit(hex[at + 1]);
    if (high < 0 || low < 0) {
        throw std::invalid_argument("HexToColor: \"" + std::string(hex.substr(at, 2)) + "\" in \"" +
                                    std::string(hex) + "\" is not a hexadecimal byte");
    }
    // The first digit counts sixteens: "94" is 9 * 16 + 4 = 148, or about 0.58, and "FF" gives
    // exactly 1.
    return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

glm::vec4 ColorUtil::HexToColor(std::string_view hex) {
    // This must come before the channels are read, because indexing a string_view does not check
    // its bounds.
    if (hex.size() < 6) {
        throw std::out_of_range("HexToColor: \"" + std::string(hex) +
                                "\" is shorter than six characters");
    }
    return {Channel(hex, 0), Channel(hex, 2), Channel(hex, 4), 1.0f};
}

}  // namespace VX::Utility
