// The screen of a device given on the command line: the UI screen fitted to it and its
// safe area, as the browser fits them to a phone, so headless runs can show a phone.
#pragma once

#include "app/sdl/Options.h"

namespace engine {
class Engine;
}

namespace danceclub {

/// Sizes the engine's screen for `options.screen` and sets the safe area of
/// `options.safeInsets`; nothing without --screen.
void ApplyDeviceScreen(engine::Engine& engine, const Options& options);

}  // namespace danceclub
