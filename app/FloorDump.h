// State dump members of the dance floor: the area and its points, the dancers in
// placement order and the tap boost.
#pragma once

#include "app/StateDump.h"

namespace danceclub {

/// Adds "area", "dancers" and "boost".
void AddFloorMembers(StateDump& dump);

}  // namespace danceclub
