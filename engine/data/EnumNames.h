// Enumerators by name, so data files can write an enumeration as its
// enumerator's name. Specialize EnumNames<E> with a static `entries` array.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::entries;
};

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [entryName, value] : EnumNames<E>::entries) {
        if (entryName == name) {
            return value;
        }
    }
    return std::nullopt;
}

template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& [entryName, entryValue] : EnumNames<E>::entries) {
        if (entryValue == value) {
            return entryName;
        }
    }
    return {};
}

/// "A, B, C": the names a data file may use, for error messages.
template <NamedEnum E>
std::string EnumNameList() {
    std::string list;
    for (const auto& entry : EnumNames<E>::entries) {
        list += (list.empty() ? "" : ", ") + std::string(entry.first);
    }
    return list;
}

}  // namespace engine
