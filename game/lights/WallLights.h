// The light show's lamps on the back wall behind the floor: each throws a beam down onto
// the floor and sweeps it from side to side in step with the beat.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/render/WorldDrawable.h"

namespace Game {

class LightShow;

class WallLights : public engine::WorldDrawable {
  public:
    void Draw(engine::Painter& painter, const engine::WorldView& view) override;
    void Describe(engine::Fields& fields) override;

  private:
    engine::Ref<LightShow> show;
    /// World units: how high the lamps hang and how far behind the floor's back edge.
    float lampHeight = 3.0f;
    float wallDistance = 2.8f;
    /// World units from the back edge onto the floor where a beam lands, and its half width.
    float reach = 2.0f;
    float beamHalfWidth = 0.5f;
    /// The beam's light is the pattern's colour at this opacity.
    float beamAlpha = 0.28f;
    glm::vec4 lampColor{1.0f, 1.0f, 0.9f, 1.0f};
};

}  // namespace Game
