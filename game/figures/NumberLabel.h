// A whole number drawn bold and centred on a point: the dancers' levels and the floor
// points' numbers.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Painter;
}

namespace Game {

/// `number` in a square `box` pixels wide around `center`, text `pixels` high; formatted
/// without allocating, as it is drawn every frame.
void DrawNumber(engine::Painter& painter, int number, glm::vec2 center, float box, int pixels,
                const glm::vec4& color);

}  // namespace Game
