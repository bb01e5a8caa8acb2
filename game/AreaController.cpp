// Placeholder until the dance floor lands.
#include "game/AreaController.h"
#include "game/Area.h"
#include "game/DancerPoint.h"

namespace Game {
// Every call but one leaves the controller as it is. RequestNewDancerPoint gives null each time,
// while ActiveArea passes on whatever activeArea refers to, so callers check both.
void AreaController::Initialize() {}
void AreaController::onAreaUpgraded(VX::Managers::Events::EventArgs*) {}
void AreaController::SetActiveArea() {}
DancerPoint* AreaController::RequestNewDancerPoint() const {
    return nullptr;
}
void AreaController::RemoveDancer(int) {}
void AreaController::Describe(engine::Fields&) {}
Area* AreaController::ActiveArea() const {
    return activeArea.Get();
}
}  // namespace Game
