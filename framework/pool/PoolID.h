// The pools, one per value: the value keys the pool's queue and the value's name
// is the pool's name in the pool table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/EnumNames.h"

namespace VX::Managers::Pool {

// Numbers the pools and gives each its name. PoolingManager::Initialize casts a row's position in
// the pool table to this type, so row 14 fills Puff, while later lookups compare names. The values
// therefore run from 0 without gaps, and the table's rows must stand in the same order.
enum class PoolID : std::int32_t {
    Currency = 0,
    CurrencyDropElement = 1,
    CurrencyText = 2,
    Area1 = 3,
    Area2 = 4,
    Area3 = 5,
    Area4 = 6,
    Area5 = 7,
    Dancer1 = 8,
    Dancer2 = 9,
    Dancer3 = 10,
    Dancer4 = 11,
    Dancer5 = 12,
    Dancer6 = 13,
    Puff = 14,
};

// There is no default case, so a compiler that warns about unhandled enumerators can point to a
// value added without a name. A number outside the enumeration gives an empty name.
constexpr std::string_view EnumNameOf(PoolID value) {
    switch (value) {
        case PoolID::Currency:
            return "Currency";
        case PoolID::CurrencyDropElement:
            return "CurrencyDropElement";
        case PoolID::CurrencyText:
            return "CurrencyText";
        case PoolID::Area1:
            return "Area1";
        case PoolID::Area2:
            return "Area2";
        case PoolID::Area3:
            return "Area3";
        case PoolID::Area4:
            return "Area4";
        case PoolID::Area5:
            return "Area5";
        case PoolID::Dancer1:
            return "Dancer1";
        case PoolID::Dancer2:
            return "Dancer2";
        case PoolID::Dancer3:
            return "Dancer3";
        case PoolID::Dancer4:
            return "Dancer4";
        case PoolID::Dancer5:
            return "Dancer5";
        case PoolID::Dancer6:
            return "Dancer6";
        case PoolID::Puff:
            return "Puff";
    }
    return {};
}

inline constexpr std::size_t PoolIDCount = engine::EnumCount<PoolID>();

}  // namespace VX::Managers::Pool
