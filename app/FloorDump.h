// State dump members of the dance floor's surroundings: the crowd.
#pragma once

#include "app/StateDump.h"

namespace danceclub {

/// Adds "spectators".
void AddFloorMembers(StateDump& dump);

}  // namespace danceclub
