// The upgrade event of the income.
#include "game/economy/IncomeUpgrade.h"

#include "framework/events/EventRunner.h"

void IncomeUpgrade::UpgradeSignal() {
    VX::Managers::Events::EventRunner::OnIncomeUpgraded(GetEngine());
}
