// State dump members of what the player sees and hears: the money and its displays, the
// panels, the loading wipe, the mixer, the haptic pulses, the background and the debug overlay.
#pragma once

#include "app/dump/StateDump.h"

namespace danceclub {

/// Adds "money", "panels", "wipe", "mixer", "haptics", "background" and "debugOverlay".
void AddPresentationMembers(StateDump& dump);

}  // namespace danceclub
