// The room around the floor: the ground the crowd stands on and the back wall behind it,
// where the lamps hang. Drawn under the floor, following the active area's floor.
#pragma once

#include <optional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/render/WorldDrawable.h"

namespace Game {

class LightShow;

class ClubRoom : public engine::WorldDrawable {
  public:
    /// It moves only with the floor and the camera.
    bool ChangesSlowly() const override { return true; }
    void Draw(engine::Painter& painter, const engine::WorldView& view) override;
    void Describe(engine::Fields& fields) override;

    /// World z of the wall (and its trim) behind the active floor; empty without a floor.
    std::optional<float> WallZ() const;
    /// World units: the top of the glowing trim along the wall's foot.
    float TrimHeight() const { return trimHeight; }

  private:
    /// The wall's top in world units: `authoredTop` (the authored wall's top, above the
    /// floor's middle) on the authored screen, higher on a taller one.
    float WallTop(const engine::WorldView& view, const glm::vec3& authoredTop) const;

    engine::Ref<LightShow> show;
    /// World units: the wall's distance behind the floor's back edge (where the lamps hang),
    /// its height, and how far the room reaches out to each side and in front of the floor.
    float wallDistance = 2.8f;
    float wallHeight = 6.0f;
    float sideReach = 30.0f;
    float frontReach = 3.0f;
    /// World units: the height of the glowing trim along the wall's foot.
    float trimHeight = 0.12f;
    glm::vec4 groundColor{0.06f, 0.03f, 0.1f, 1.0f};
    glm::vec4 wallColor{0.11f, 0.05f, 0.18f, 1.0f};
    glm::vec4 trimColor{0.98f, 0.36f, 0.65f, 1.0f};
};

}  // namespace Game
