// The upgradable property of the dancers, with its own level record.
#pragma once

#include "game/economy/UpgradableProperty.h"
#include "game/economy/UpgradeLevel.h"

struct GirlTag : UpgradeLevel {};

template <class T>
using GirlProperty = UpgradableProperty<T, GirlTag>;
