// The crowd around the floor: places fill one by one as the area grows, a table
// saying how many join at each area level.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineRunner.h"
#include "framework/core/IInitializable.h"

namespace VX::GameMechanics::IncrementalIdle {
class UpgradeItemData;
}

namespace Game {

class Spectator;

class SpactatorController : public engine::Component, public VX::IInitializable {
  public:
    /// Collects the places on its object and active descendants, shuffles them, listens to
    /// area upgrades until the level ends and fills the places of every area level up to
    /// the current one.
    void Initialize() override;
    /// OnAreaUpgraded: fills the places of the new area level.
    void onAreaUpgraded();
    /// Starts filling `addCount` places.
    engine::RoutineHandle addNewSpectators(int addCount);
    /// Fills `addCount` places in the shuffled order, the first at once, then one every
    /// 1/addCount s of game time; once at the last place, it fills that one again.
    engine::Routine spawnCoroutune(int addCount);

    /// Places showing a spectator.
    std::size_t FilledCount() const;
    /// Places found by Initialize.
    std::size_t PlaceCount() const { return spectators.size(); }
    /// The places in fill order.
    const std::vector<engine::Ref<Spectator>>& Spectators() const { return spectators; }

    void Describe(engine::Fields& fields) override;

  private:
    /// addSpectatorsCount[level], or 0 with a warning when the table has no such entry.
    int AddedAt(int level) const;
    int AreaLevel() const;

    VX::GameMechanics::IncrementalIdle::UpgradeItemData* areaData = nullptr;
    std::vector<int> addSpectatorsCount;
    int nextIndex = 0;
    /// In fill order once shuffled.
    std::vector<engine::Ref<Spectator>> spectators;
};

}  // namespace Game
