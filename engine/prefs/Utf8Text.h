// Stored text is bytes: keys and strings that are not UTF-8 still have to reach JSON,
// readably for people and exactly for backups.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// `text` with every byte that is not part of a UTF-8 character written as `\xNN`; valid
/// text comes back unchanged. For showing a text, not for reading it back.
std::string ShownText(std::string_view text);

/// The shown name of a key that is not UTF-8, among names `taken(name)` says are in use:
/// ShownText(key) with "#" added until it is free, so that it never takes a real key's name.
template <class Taken>
std::string FreeShownName(std::string_view key, const Taken& taken) {
    std::string name = ShownText(key);
    while (taken(name)) {
        name += '#';
    }
    return name;
}

/// Two lowercase hex digits a byte.
std::string HexBytes(std::string_view bytes);
/// The bytes of `hex` (an even number of hex digits, either case); nothing when it is not.
std::optional<std::string> BytesFromHex(std::string_view hex);

}  // namespace engine
