// Placeholder until the dance floor lands.
#include "game/TapTapController.h"

namespace Game {
void TapTapController::Initialize() {}
void TapTapController::disposeTapCheck(VX::Managers::Events::EventArgs*) {}
void TapTapController::levelFail(VX::Managers::Events::EventArgs*) {}
void TapTapController::tapCheckHandler(std::int64_t) {}
void TapTapController::OnDisable() {}
void TapTapController::Describe(engine::Fields&) {}
}  // namespace Game
