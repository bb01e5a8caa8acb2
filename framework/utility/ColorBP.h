// ColorBP: one entry of a background palette, a block colour and a top and bottom
// gradient colour.
#pragma once

#include <glm/vec4.hpp>

namespace engine {
class Fields;
}

struct ColorBP {
    glm::vec4 blockColor{1.0f};
    glm::vec4 TopColor{1.0f};
    glm::vec4 BottomColor{1.0f};

    void Describe(engine::Fields& fields);
};
