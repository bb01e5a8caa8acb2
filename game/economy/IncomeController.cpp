// The income clock runs on game time, so a paused game earns nothing.
#include "game/economy/IncomeController.h"

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/time/TimerRunner.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "game/dance/DanceEvents.h"

namespace Game {

using VX::Managers::Events::EventTypes;

// incomeData must be set. Its value is copied only after its own Initialize has run.
void IncomeController::Initialize() {
    auto& line = VX::Required(incomeData, *this, "incomeData");
    line.Initialize();
    VX::Managers::Events::EventManager& bus =
        VX::Managers::MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::LevelStart>(this, &IncomeController::levelStart, true);
    bus.Listen<EventTypes::OnIncomeUpgraded>(this, &IncomeController::onIncomeUpgraded, true);
    incomeValue = line.value;
}

// The old timer goes first, so a second LevelStart replaces the income clock instead of paying
// twice a second.
void IncomeController::levelStart() {
    earningRX.Dispose();
    earningRX =
        GetEngine()
            .Timers()
            .Every(1.0,
                   [this](std::uint64_t tick) { earningCycle(static_cast<std::int64_t>(tick)); })
            .AddTo(*this);
}

// Copies the new value and leaves the timer running, so the rhythm of the signals isn't disturbed
// by an upgrade.
void IncomeController::onIncomeUpgraded() {
    incomeValue = VX::Required(incomeData, *this, "incomeData").value;
}

// The tick number isn't used. The value is read when the tick comes, so an upgrade between two
// ticks counts from the next one.
void IncomeController::earningCycle(std::int64_t) {
    VX::Managers::Events::FloatArgs args(incomeValue);
    EventRunner::IncomeSignal(GetEngine(), args);
}

// Enabling the component again doesn't resume the income: only levelStart creates the timer.
void IncomeController::OnDisable() {
    earningRX.Dispose();
}

void IncomeController::Describe(engine::Fields& fields) {
    fields.Add("incomeData", incomeData);
}

}  // namespace Game
