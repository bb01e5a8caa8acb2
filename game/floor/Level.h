// The root of a level's content: it makes itself the running level, finds the
// level's dancer and area controllers, starts the level's controllers in hierarchy
// order and then the menu panel.
#pragma once

#include "engine/core/Ref.h"
#include "framework/core/VXBehaviour.h"
#include "framework/incremental_idle/IUpgradeConditions.h"

namespace Game {
class AreaController;
class DancerController;
}  // namespace Game

class Level : public VX::VXBehaviour,
              public VX::GameMechanics::IncrementalIdle::IUpgradeConditions {
  public:
    engine::Ref<Game::DancerController> DancerController;
    engine::Ref<Game::AreaController> AreaController;

    /// The hub's active level. Throws NullReferenceError when there is none or it is not a
    /// game level.
    static Level& Active(engine::Engine& engine);

    void OnSceneLoadComplete() override;
    /// Initializes every IInitializable on this object and its active descendants, in
    /// hierarchy order.
    void RunInitializer();

    /// The level's dancer controller; throws NullReferenceError when it has none.
    Game::DancerController& Dancers() const;
    /// The level's area controller; throws NullReferenceError when it has none.
    Game::AreaController& Areas() const;

    bool HasEmptyDancerPoint() const override;
    bool HasMergeableTriple() const override;
};
