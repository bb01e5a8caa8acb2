// Placeholder until the dance floor lands.
#include "game/CameraController.h"

// Accepts each camera call without effect and reports no viewpoint, so a caller of ActiveViewpoint
// has to handle null.
void CameraController::Initialize() {}
void CameraController::setCam(int) {}
void CameraController::onAreaUpgraded(VX::Managers::Events::EventArgs*) {}
engine::SceneObject* CameraController::ActiveViewpoint() const {
    return nullptr;
}
void CameraController::Describe(engine::Fields&) {}
