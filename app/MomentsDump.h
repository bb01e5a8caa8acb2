// State dump member of what is drawn and heard beside the game: the next-move hint,
// the Dances tab's badge, slides of merges under way, the banner and the level label.
#pragma once

#include "app/StateDump.h"

namespace danceclub {

/// Adds "moments".
void AddMomentsMembers(StateDump& dump);

}  // namespace danceclub
