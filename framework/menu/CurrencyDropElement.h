// The looks a drop pickup can show; the value indexes the pickup's list of looks.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/EnumNames.h"

namespace VX::Managers {

enum class CurrencyDropElement : std::int32_t {
    Dollar = 0,
    Diamond = 1,
    Coin = 2,
};

constexpr std::string_view EnumNameOf(CurrencyDropElement value) {
    switch (value) {
        case CurrencyDropElement::Dollar:
            return "Dollar";
        case CurrencyDropElement::Diamond:
            return "Diamond";
        case CurrencyDropElement::Coin:
            return "Coin";
    }
    return {};
}

}  // namespace VX::Managers
