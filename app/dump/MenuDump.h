// State dump members of the menu panel: the dances and their buttons, and every
// upgrade and dance button as the player sees it.
#pragma once

#include "app/dump/StateDump.h"

namespace danceclub {

/// Adds "dance" and "buttons".
void AddMenuMembers(StateDump& dump);

}  // namespace danceclub
