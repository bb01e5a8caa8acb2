// A merge runs inside the raise of RequestMerge, new dancer included.
#include "game/floor/MergeController.h"

#include "engine/core/Transform.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/pool/PoolingManager.h"
#include "game/DanceEvents.h"
#include "game/feedback/MergeSlide.h"
#include "game/floor/AreaController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/DancerPoint.h"
#include "game/floor/Level.h"

namespace Game {

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;

// Carries out a merge as one step when RequestMerge is raised. The handler finds a triple in the
// running level, deletes it, requests one dancer a level higher and then plays the effects. The
// deletions have to come before the search for an empty point, because on a full floor they are
// what frees one.
void MergeController::Initialize() {
    MainManager::Instance(GetEngine())
        .EventManager()
        .Listen<EventTypes::RequestMerge>(this, &MergeController::requestMerge, true);
}

void MergeController::requestMerge() {
    Level& level = Level::Active(GetEngine());
    DancerController& controller = level.Dancers();
    const MergeData merge = controller.FindMergableDancers();
    // A request without a full triple ends here, before a dancer is touched.
    if (merge.mergedDancers.size() != 3) {
        return;
    }
    // Read before the deletions. The three share one level, so the anchor speaks for all: three
    // dancers of level 2 give one of level 3.
    const int newLevel = merge.mergedDancers.front()->DancerLevel() + 1;
    for (const engine::Ref<Dancer>& dancer : merge.mergedDancers) {
        controller.DeleteDancer(*dancer);
    }
    // The three freed points are empty now, so there is always one.
    DancerPoint* point = level.Areas().RequestNewDancerPoint();
    RequestDancerArgs request(newLevel, point, controller.GetActiveDanceData(),
                              controller.LastAnimationDuration());
    EventRunner::RequestNewDancer(GetEngine(), request);
    // The point holds the new dancer only if the request was answered during the raise; otherwise
    // the slide is skipped and the puff still plays.
    if (Dancer* result = point->AssignedDancer()) {
        MergeSlide::Show(GetEngine(), merge, *result);
    }
    MainManager::Instance(GetEngine())
        .PoolingManager()
        .GetParticleById(VX::Managers::Pool::PoolID::Puff,
                         point->GetTransform().Position() + DancerController::puffOffset,
                         glm::vec3(1.0f), nullptr);
}

}  // namespace Game
