// State dump members of what the player sees and hears: the money and its
// displays, the panels, the loading wipe, the mixer and the haptic pulses.
#pragma once

#include "app/StateDump.h"

namespace danceclub {

/// Adds "money", "panels", "wipe", "mixer" and "haptics".
void AddPresentationMembers(StateDump& dump);

}  // namespace danceclub
