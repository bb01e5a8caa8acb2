// State dump members of the level cycle: the level flow, the pools and the
// analytics events sent so far.
#pragma once

#include "app/dump/StateDump.h"

namespace danceclub {

/// Adds "level", "pools" and "analytics".
void AddLevelCycleMembers(StateDump& dump);

}  // namespace danceclub
