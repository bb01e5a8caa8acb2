// The looks a drop pickup can show; the value indexes the pickup's list of looks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/EnumNames.h"

namespace VX::Managers {

enum class CurrencyDropElement : std::int32_t {
    Dollar = 0,
    Diamond = 1,
    Coin = 2,
};

}  // namespace VX::Managers

template <>
struct engine::EnumNames<VX::Managers::CurrencyDropElement> {
    using CurrencyDropElement = VX::Managers::CurrencyDropElement;
    static constexpr std::array<std::pair<std::string_view, CurrencyDropElement>, 3> entries{{
        {"Dollar", CurrencyDropElement::Dollar},
        {"Diamond", CurrencyDropElement::Diamond},
        {"Coin", CurrencyDropElement::Coin},
    }};
};
