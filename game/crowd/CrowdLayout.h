// Stands the crowd's places around the floor of the active area: the places are authored
// around a reference floor, and each area moves them to the same spots around its own
// floor, behind its back edge and beside its sides, every one facing the floor's middle.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/IInitializable.h"
#include "game/floor/FloorExtent.h"

namespace engine {
class SceneObject;
}

namespace Game {

class CrowdLayout : public engine::Component, public VX::IInitializable {
  public:
    /// Keeps the places' authored positions, then lays them out around the active area.
    void Initialize() override;
    void onAreaUpgraded();

    /// Where a place authored at `authored` around the reference floor stands around `floor`.
    glm::vec3 PlaceAround(const glm::vec3& authored, const FloorExtent& floor) const;

    void Describe(engine::Fields& fields) override;

  private:
    void LayOut();

    /// The floor the places were authored around.
    float referenceBack = -6.0f;
    float referenceFront = 3.0f;
    float referenceHalfWidth = 3.3f;
    /// How far to each side of the middle the rows behind the reference floor reach, and how
    /// far beyond a floor's sides they reach once laid out behind it.
    float referenceRowHalfWidth = 7.2f;
    float rowOverhang = 0.6f;
    /// The share of a floor's depth, from its back edge, along which the places beside it stand,
    /// so that the camera that frames the floor shows them.
    float sideShare = 0.6f;

    std::vector<engine::Ref<engine::SceneObject>> places;
    std::vector<glm::vec3> authored;
};

}  // namespace Game
