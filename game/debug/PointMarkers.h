// The debug marks of an area's dancer points: a ring on the floor with the point's
// number at each point under this object, shown only while the debug view asks.
#pragma once

#include <glm/vec4.hpp>

#include "engine/render/WorldDrawable.h"

namespace Game {

class PointMarkers : public engine::WorldDrawable {
  public:
    glm::vec4 color{1.0f, 1.0f, 0.3f, 0.9f};
    /// The ring's outer radius on the floor, world units.
    float radius = 0.3f;

    void Draw(engine::Painter& painter, const engine::WorldView& view) override;
    void Describe(engine::Fields& fields) override;
};

}  // namespace Game
