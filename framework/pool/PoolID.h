// The pools, one per value: the value keys the pool's queue and the value's name
// is the pool's name in the pool table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/EnumNames.h"

namespace VX::Managers::Pool {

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

inline constexpr std::size_t PoolIDCount = 15;

}  // namespace VX::Managers::Pool

template <>
struct engine::EnumNames<VX::Managers::Pool::PoolID> {
    using PoolID = VX::Managers::Pool::PoolID;
    static constexpr std::array<std::pair<std::string_view, PoolID>,
                                VX::Managers::Pool::PoolIDCount>
        entries{{
            {"Currency", PoolID::Currency},
            {"CurrencyDropElement", PoolID::CurrencyDropElement},
            {"CurrencyText", PoolID::CurrencyText},
            {"Area1", PoolID::Area1},
            {"Area2", PoolID::Area2},
            {"Area3", PoolID::Area3},
            {"Area4", PoolID::Area4},
            {"Area5", PoolID::Area5},
            {"Dancer1", PoolID::Dancer1},
            {"Dancer2", PoolID::Dancer2},
            {"Dancer3", PoolID::Dancer3},
            {"Dancer4", PoolID::Dancer4},
            {"Dancer5", PoolID::Dancer5},
            {"Dancer6", PoolID::Dancer6},
            {"Puff", PoolID::Puff},
        }};
};
