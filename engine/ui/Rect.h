// An axis-aligned rectangle in pixels, given by its lower-left corner and its size.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    /// The lower-left corner.
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Min() const { return position; }
    glm::vec2 Max() const { return position + size; }
    glm::vec2 Center() const { return position + size * 0.5f; }

    /// The lower and left edges are inside, the upper and right ones outside, so rectangles
    /// that touch share no point.
    bool Contains(glm::vec2 point) const {
        return point.x >= position.x && point.y >= position.y && point.x < position.x + size.x &&
               point.y < position.y + size.y;
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
