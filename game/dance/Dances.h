// The dances of the club. The enumerator names are also the names of the dancers'
// animation states and of the stored lock keys, so they are part of the data format.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/EnumNames.h"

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

constexpr std::string_view EnumNameOf(Dances value) {
    switch (value) {
        case Dances::Idle:
            return "Idle";
        case Dances::Dance1:
            return "Dance1";
        case Dances::Dance2:
            return "Dance2";
        case Dances::Dance3:
            return "Dance3";
        case Dances::Dance4:
            return "Dance4";
        case Dances::Dance5:
            return "Dance5";
        case Dances::Dance6:
            return "Dance6";
        case Dances::Dance7:
            return "Dance7";
        case Dances::Dance8:
            return "Dance8";
        case Dances::Dance9:
            return "Dance9";
        case Dances::Dance10:
            return "Dance10";
    }
    return {};
}

}  // namespace Game
