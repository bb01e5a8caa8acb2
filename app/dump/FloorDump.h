// State dump members of the dance floor: the area and its points, the dancers in
// placement order, the tap boost, the dance music and the crowd.
#pragma once

#include "app/dump/StateDump.h"

namespace danceclub {

/// Adds "area", "dancers", "boost", "music" and "spectators".
void AddFloorMembers(StateDump& dump);

}  // namespace danceclub
