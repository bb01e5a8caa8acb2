// The upgradable property of the dance floor, with its own level record.
#pragma once

#include "game/economy/UpgradableProperty.h"
#include "game/economy/UpgradeLevel.h"

struct AreaTag : UpgradeLevel {};

template <class T>
using AreaProperty = UpgradableProperty<T, AreaTag>;
