// A run or a prefs command refused before it changes anything: one error line, and the exit
// status that tells a save held by another game from every other refusal.
#pragma once

#include <exception>

namespace danceclub {

/// Logs `error` and returns kExitStoreInUse when another game holds the save, else
/// kExitUsage.
int RefuseRun(const std::exception& error);

}  // namespace danceclub
