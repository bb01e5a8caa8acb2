// The dances of the club. The enumerator names are also the names of the dancers'
// animation states and of the stored lock keys, so they are part of the data format.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/EnumNames.h"

namespace Game {

/// engine::EnumName gives the enumerator's name, e.g. "Dance3".
enum class Dances : std::int32_t {
    Idle = 0,
    Dance1 = 1,
    Dance2 = 2,
    Dance3 = 3,
    Dance4 = 4,
    Dance5 = 5,
    Dance6 = 6,
    Dance7 = 7,
    Dance8 = 8,
    Dance9 = 9,
    Dance10 = 10,
};

}  // namespace Game

template <>
struct engine::EnumNames<Game::Dances> {
    using Dances = Game::Dances;
    static constexpr std::array<std::pair<std::string_view, Dances>, 11> entries{{
        {"Idle", Dances::Idle},
        {"Dance1", Dances::Dance1},
        {"Dance2", Dances::Dance2},
        {"Dance3", Dances::Dance3},
        {"Dance4", Dances::Dance4},
        {"Dance5", Dances::Dance5},
        {"Dance6", Dances::Dance6},
        {"Dance7", Dances::Dance7},
        {"Dance8", Dances::Dance8},
        {"Dance9", Dances::Dance9},
        {"Dance10", Dances::Dance10},
    }};
};
