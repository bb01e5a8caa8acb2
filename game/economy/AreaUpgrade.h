// The stored upgrade of the dance floor: every level it reaches raises OnAreaUpgraded.
#pragma once

#include "game/economy/AreaProperty.h"

class AreaUpgrade : public AreaProperty<AreaUpgrade> {
  protected:
    void UpgradeSignal() override;
    /// Nothing in the game shows the value, so a payment raises nothing.
    void ValueChangeSignal() override {}
};
