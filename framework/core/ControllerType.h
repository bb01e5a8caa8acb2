// How a level waits for the player before it starts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/EnumNames.h"

namespace VX {

enum class ControllerType : std::int32_t {
    None = 0,
    Tap = 1,
    HoldDown = 2,
    Swipe = 3,
    Swerve = 4,
    HorizontalSwerve = 5,
};

}  // namespace VX

template <>
struct engine::EnumNames<VX::ControllerType> {
    static constexpr std::array<std::pair<std::string_view, VX::ControllerType>, 6> entries{{
        {"None", VX::ControllerType::None},
        {"Tap", VX::ControllerType::Tap},
        {"HoldDown", VX::ControllerType::HoldDown},
        {"Swipe", VX::ControllerType::Swipe},
        {"Swerve", VX::ControllerType::Swerve},
        {"HorizontalSwerve", VX::ControllerType::HorizontalSwerve},
    }};
};
