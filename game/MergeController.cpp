// Placeholder until the dance floor lands.
#include "game/MergeController.h"

namespace Game {
void MergeController::Initialize() {}
void MergeController::requestMerge(VX::Managers::Events::EventArgs*) {}
}  // namespace Game
