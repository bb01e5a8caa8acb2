// The stored upgrade of the income: every level it reaches raises OnIncomeUpgraded.
#pragma once

#include "game/economy/IncomeProperty.h"

class IncomeUpgrade : public IncomeProperty<IncomeUpgrade> {
  protected:
    void UpgradeSignal() override;
    /// Nothing in the game shows the value, so a payment raises nothing.
    void ValueChangeSignal() override {}
};
