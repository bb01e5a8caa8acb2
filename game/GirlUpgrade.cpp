// The upgrade event of the dancers.
#include "game/GirlUpgrade.h"

#include "framework/events/EventRunner.h"

void GirlUpgrade::UpgradeSignal() {
    VX::Managers::Events::EventRunner::OnGirlUpgraded();
}
