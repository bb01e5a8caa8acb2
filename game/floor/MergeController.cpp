// A merge runs inside the raise of RequestMerge, new dancer included.
#include "game/floor/MergeController.h"

#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "game/feedback/MergeSlide.h"
#include "game/floor/AreaController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/Level.h"

namespace Game {

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;

void MergeController::Initialize() {
    MainManager::Instance(GetEngine())
        .EventManager()
        .Listen<EventTypes::RequestMerge>(this, &MergeController::requestMerge, true);
}

void MergeController::requestMerge() {
    Level& level = Level::Active(GetEngine());
    DancerController& floor = level.Dancers();
    const MergeData merge = floor.FindMergableDancers();
    if (merge.mergedDancers.size() != 3) {
        return;
    }
    const int newLevel = merge.mergedDancers.front()->DancerLevel() + 1;
    for (const engine::Ref<Dancer>& dancer : merge.mergedDancers) {
        floor.DeleteDancer(*dancer);
    }
    // The three freed points are empty now, so there is always one.
    Dancer& merged = floor.Placer().Place(*level.Areas().RequestNewDancerPoint(), newLevel,
                                          DancerPlacer::Entrance::WithPuff);
    MergeSlide::Show(GetEngine(), merge, merged);
}

}  // namespace Game
