// Frames each area's floor between the top bar and the menu: the active viewpoint keeps its
// authored tilt and moves so that the floor's front edge sits on the menu's top, as large as
// fits with its back edge below the top bar and room at the sides for the crowd. What the
// camera sees above the back edge is the club's back wall.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "framework/core/IInitializable.h"
#include "game/floor/FloorExtent.h"

namespace engine {
class WorldView;
}

namespace Game {

class FloorFraming : public engine::Component, public VX::IInitializable {
  public:
    void Initialize() override;
    void onAreaUpgraded();

    /// Where a viewpoint turned by `rotation` stands to frame `floor` on a screen of
    /// `screenSize` pixels, seen with the main camera's field of view and near plane.
    glm::vec3 FramingPosition(const FloorExtent& floor, const glm::quat& rotation,
                              glm::vec2 screenSize, float fieldOfView, float nearClip) const;

    /// Frames again when the screen changed its size (a browser turned or resized): a taller
    /// screen shows more of the room above the floor.
    void OnUpdate() override;
    void Describe(engine::Fields& fields) override;

  private:
    void Frame();

    /// Pixels from the screen's bottom: the menu's top and the top bar's bottom.
    float bandBottom = 512;
    float bandTop = 1160;
    /// The most of the screen's width the floor's front edge may take.
    float widthShare = 0.84f;
    /// The screen size of the last framing; zero before the first.
    glm::vec2 framedFor{0.0f};
};

}  // namespace Game
