// State dump members of the dance floor: the area and its points, the dancers in
// placement order, the tap boost and the dance music.
#pragma once

#include "app/StateDump.h"

namespace danceclub {

/// Adds "area", "dancers", "boost" and "music".
void AddFloorMembers(StateDump& dump);

}  // namespace danceclub
