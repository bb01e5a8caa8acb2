// Placeholder until the dance floor lands.
#include "game/IncomeController.h"

namespace Game {
void IncomeController::Initialize() {}
void IncomeController::levelStart(VX::Managers::Events::EventArgs*) {}
void IncomeController::onIncomeUpgraded(VX::Managers::Events::EventArgs*) {}
void IncomeController::earningCycle(std::int64_t) {}
void IncomeController::OnDisable() {}
void IncomeController::Describe(engine::Fields&) {}
}  // namespace Game
