// The state dump's member for saving: whether the store's saving fails now and whether
// the notice that tells the player so is up.
#pragma once

#include "app/dump/StateDump.h"

namespace danceclub {

/// Adds "saveNotice".
void AddSaveNoticeMember(StateDump& dump);

}  // namespace danceclub
