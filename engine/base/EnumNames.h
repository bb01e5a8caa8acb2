// Enumerators by name, for data files and saves that write an enumeration as a name.
// Beside each named enumeration E stands `constexpr std::string_view EnumNameOf(E)`: a switch
// over every enumerator without a default, so a left-out enumerator fails the build.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// An enumeration with values 0..N-1 and an `EnumNameOf` beside it that names each of them
/// and gives an empty name for any other value.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { EnumNameOf(value) } -> std::same_as<std::string_view>;
};

namespace detail {

/// True when `value` can be cast to E and names an enumerator.
template <class E>
constexpr bool IsNamed(std::size_t value) {
    using Underlying = std::underlying_type_t<E>;
    return value <= static_cast<std::size_t>(std::numeric_limits<Underlying>::max()) &&
           !EnumNameOf(static_cast<E>(value)).empty();
}

template <class E>
constexpr std::size_t CountNamed() {
    std::size_t count = 0;
    while (IsNamed<E>(count)) {
        ++count;
    }
    return count;
}

/// A gap in the values would cut the count short; a few values past it are looked at for
/// a name that would show one.
template <class E>
constexpr bool NamedPastCount(std::size_t count) {
    for (std::size_t value = count + 1; value <= count + 16; ++value) {
        if (IsNamed<E>(value)) {
            return true;
        }
    }
    return false;
}

}  // namespace detail

/// The number of enumerators, counted from their names.
template <NamedEnum E>
constexpr std::size_t EnumCount() {
    constexpr std::size_t count = detail::CountNamed<E>();
    static_assert(count > 0 && !detail::NamedPastCount<E>(count),
                  "a named enumeration's values run from 0 without a gap");
    return count;
}

namespace detail {
template <class E>
inline constexpr auto enumValues = [] {
    std::array<E, EnumCount<E>()> values{};
    for (std::size_t index = 0; index < values.size(); ++index) {
        values[index] = static_cast<E>(index);
    }
    return values;
}();
}  // namespace detail

/// Every enumerator, in the order of their values.
template <NamedEnum E>
constexpr const std::array<E, EnumCount<E>()>& EnumValues() {
    return detail::enumValues<E>;
}

/// The enumerator's name; empty for a value that names no enumerator.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    return EnumNameOf(value);
}

/// The enumerator with exactly this name, or nothing.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const E value : EnumValues<E>()) {
        if (EnumNameOf(value) == name) {
            return value;
        }
    }
    return std::nullopt;
}

/// "A, B, C": the names a data file may use, for error messages.
template <NamedEnum E>
std::string EnumNameList() {
    std::string list;
    for (const E value : EnumValues<E>()) {
        list += (list.empty() ? "" : ", ") + std::string(EnumNameOf(value));
    }
    return list;
}

}  // namespace engine
