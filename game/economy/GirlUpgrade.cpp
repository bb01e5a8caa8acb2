// The upgrade event of the dancers.
#include "game/economy/GirlUpgrade.h"

#include "framework/events/EventRunner.h"

void GirlUpgrade::UpgradeSignal() {
    VX::Managers::Events::EventRunner::OnGirlUpgraded(GetEngine());
}
