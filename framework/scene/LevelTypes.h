// How the level catalogue stores its levels: a scene each, or an object
// template each placed into one shared scene.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/EnumNames.h"

namespace VX::Managers {

enum class LevelTypes : std::int32_t { None = 0, Scene = 1, Prefab = 2 };

constexpr std::string_view EnumNameOf(LevelTypes value) {
    switch (value) {
        case LevelTypes::None:
            return "None";
        case LevelTypes::Scene:
            return "Scene";
        case LevelTypes::Prefab:
            return "Prefab";
    }
    return {};
}

}  // namespace VX::Managers
