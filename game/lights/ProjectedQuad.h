// Four corners of a flat shape in the world, on the screen, for the club's lights and room.
#pragma once

#include <array>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/WorldView.h"

namespace Game {

/// The corners in their order, projected; none when one is nearer than the near plane.
inline std::optional<std::array<glm::vec2, 4>> ProjectQuad(
    const engine::WorldView& view, const std::array<glm::vec3, 4>& corners) {
    std::array<glm::vec2, 4> screen;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::optional<glm::vec2> point = view.ToScreen(corners[i]);
        if (!point) {
            return std::nullopt;
        }
        screen[i] = *point;
    }
    return screen;
}

}  // namespace Game
