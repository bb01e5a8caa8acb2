// The level's dance floor: the area of the current area level, taken from its pool
// and rebuilt from the stored dancer points at each level load and area upgrade.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/core/IInitializable.h"

namespace VX::GameMechanics::IncrementalIdle {
class UpgradeItemData;
}

namespace Game {

class Area;
class DancerController;
class DancerPoint;

class AreaController : public engine::Component, public VX::IInitializable {
  public:
    /// The highest area level that has a template (Area1 ... Area5).
    static constexpr int topAreaLevel = 4;

    /// `level` limited to 0 ... topAreaLevel, with a warning when it was outside: a damaged
    /// save must not ask for an area that does not exist.
    static int ClampedAreaLevel(int level);

    /// Loads the area line, takes the level's dancer controller (which places the stored
    /// dancers), listens to area upgrades and sets up the area of its level.
    void Initialize() override;
    void onAreaUpgraded();
    /// Gives the current area back to its pool and sets up the one of areaLevel.
    void SetActiveArea();
    /// The active area's first empty point, or null; the one place the floor looks for it.
    DancerPoint* RequestNewDancerPoint() const;
    /// Empties point `pointID` of the active area and stores 0 for it.
    void RemoveDancer(int pointID);

    /// Null before the first set-up.
    Area* ActiveArea() const;
    int AreaLevel() const { return areaLevel; }

    void Describe(engine::Fields& fields) override;

  private:
    VX::GameMechanics::IncrementalIdle::UpgradeItemData& AreaLine() const;

    engine::Ref<engine::SceneObject> areaParent;
    VX::GameMechanics::IncrementalIdle::UpgradeItemData* areaUpgradeData = nullptr;
    engine::Ref<Area> activeArea;
    engine::Ref<DancerController> dancerController;
    int areaLevel = 0;
};

}  // namespace Game
