// The one UTF-8 decoder: text is read a unit at a time, a unit being one well-formed
// character or, where none starts, one stray byte, so that any bytes decode and none is
// skipped. The font draws a stray byte as U+FFFD, the store shows it as \xNN.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

/// What starts a text: a well-formed character, or one stray byte.
struct Utf8Unit {
    /// The character's code point; 0 for a stray byte.
    char32_t point = 0;
    /// Bytes taken, at least 1.
    std::size_t length = 1;
    /// False for a stray byte. Overlong forms, surrogates, code points past U+10FFFF and cut
    /// sequences are not well formed.
    bool formed = false;
};

/// The unit at the start of `text`, which must not be empty.
Utf8Unit FirstUtf8Unit(std::string_view text);

/// The code points of `text`, each stray byte as one U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

/// Whether every unit of `text` is a well-formed character.
bool IsUtf8(std::string_view text);

/// The longest start of `text` no longer than `length` bytes that ends between two units,
/// so that cutting there splits no character.
std::size_t Utf8Boundary(std::string_view text, std::size_t length);

}  // namespace engine
