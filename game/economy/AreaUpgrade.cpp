// The upgrade event of the dance floor.
#include "game/economy/AreaUpgrade.h"

#include "framework/events/EventRunner.h"

void AreaUpgrade::UpgradeSignal() {
    VX::Managers::Events::EventRunner::OnAreaUpgraded(GetEngine());
}
