// How a level waits for the player before it starts.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/EnumNames.h"

namespace VX {

// Gives each start mode a fixed number and the exact spelling EnumNameOf returns for it, so a new
// mode needs both an enumerator and a case in the switch.
enum class ControllerType : std::int32_t {
    None = 0,
    Tap = 1,
    HoldDown = 2,
    Swipe = 3,
    Swerve = 4,
    HorizontalSwerve = 5,
};

constexpr std::string_view EnumNameOf(ControllerType value) {
    switch (value) {
        case ControllerType::None:
            return "None";
        case ControllerType::Tap:
            return "Tap";
        case ControllerType::HoldDown:
            return "HoldDown";
        case ControllerType::Swipe:
            return "Swipe";
        case ControllerType::Swerve:
            return "Swerve";
        case ControllerType::HorizontalSwerve:
            return "HorizontalSwerve";
    }
    // Reached when a number cast to the type matches no enumerator, for example 6.
    return {};
}

}  // namespace VX
