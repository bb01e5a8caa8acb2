// How the level catalogue stores its levels: a scene each, or an object
// template each placed into one shared scene.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/EnumNames.h"

namespace VX::Managers {

enum class LevelTypes : std::int32_t { None = 0, Scene = 1, Prefab = 2 };

}  // namespace VX::Managers

template <>
struct engine::EnumNames<VX::Managers::LevelTypes> {
    static constexpr std::array<std::pair<std::string_view, VX::Managers::LevelTypes>, 3> entries{{
        {"None", VX::Managers::LevelTypes::None},
        {"Scene", VX::Managers::LevelTypes::Scene},
        {"Prefab", VX::Managers::LevelTypes::Prefab},
    }};
};
