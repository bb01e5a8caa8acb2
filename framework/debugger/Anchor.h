// Anchor: the minimum anchor, maximum anchor and pivot a UI rectangle is given together.
#pragma once

#include <glm/vec2.hpp>

struct Anchor {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 pivot{0.0f};

    bool operator==(const Anchor&) const = default;
};
