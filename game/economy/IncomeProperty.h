// The upgradable property of the income, with its own level record.
#pragma once

#include "game/economy/UpgradableProperty.h"
#include "game/economy/UpgradeLevel.h"

struct IncomeTag : UpgradeLevel {};

template <class T>
using IncomeProperty = UpgradableProperty<T, IncomeTag>;
