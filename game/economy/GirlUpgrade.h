// The stored upgrade of the dancers: every level it reaches raises OnGirlUpgraded.
#pragma once

#include "game/economy/GirlProperty.h"

class GirlUpgrade : public GirlProperty<GirlUpgrade> {
  protected:
    void UpgradeSignal() override;
    /// Nothing in the game shows the value, so a payment raises nothing.
    void ValueChangeSignal() override {}
};
