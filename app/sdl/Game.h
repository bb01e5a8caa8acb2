// Plays the game: checks the data, opens the saved game, boots the engine into the
// start-up scene and runs the frame loop until something ends it.
#pragma once

#include "app/sdl/Options.h"

namespace danceclub {

/// Returns the exit status: kExitUsage for a broken data folder, store or script,
/// kExitFailed when --strict and a script command failed, or when the exit dump or the exit
/// screenshot cannot be written.
int PlayGame(const Options& options);

}  // namespace danceclub
