// The light show's layer on the floor: the lit tiles in the pattern's colour over the
// floor's own tiles, and a glow around the floor while the boost is on. Its own layer, so
// the floor below it stays as it was drawn.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/render/WorldDrawable.h"

namespace Game {

class LightShow;

class FloorLights : public engine::WorldDrawable {
  public:
    void Draw(engine::Painter& painter, const engine::WorldView& view) override;
    void Describe(engine::Fields& fields) override;

  private:
    engine::Ref<LightShow> show;
    /// World units the boost's glow reaches out from the floor's edge.
    float glowWidth = 0.45f;
    glm::vec4 glowColor{1.0f, 0.85f, 0.2f, 0.5f};
    /// The share of a tile its light leaves dark along each edge.
    float inset = 0.12f;
};

}  // namespace Game
