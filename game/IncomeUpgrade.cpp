// The upgrade event of the income.
#include "game/IncomeUpgrade.h"

#include "framework/events/EventRunner.h"

void IncomeUpgrade::UpgradeSignal() {
    VX::Managers::Events::EventRunner::OnIncomeUpgraded();
}
