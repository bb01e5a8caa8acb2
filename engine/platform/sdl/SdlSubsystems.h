// Starting SDL's subsystems the way the game needs them, and starting video and game
// controller support ahead of the window: connecting to the display is the slowest
// step of a windowed start, and it can run while the data is checked. The window and
// the gamepad then find them running, since SDL counts each start of a subsystem and
// stops it at the last matching stop.
#pragma once

#include <cstdint>

namespace engine {

/// Starts SDL's `subsystems` (SDL_INIT_* flags), leaving the stop signals to the game, which
/// ends the orderly way on them. False, with SDL's reason in SDL_GetError, when one cannot
/// start; then none of them is left started.
bool StartSdlSubsystems(std::uint32_t subsystems);

class SdlWarmStart {
  public:
    /// Starts video and game controller support. A failure is left silent: the window and
    /// the gamepad try again when they open and report their own reasons.
    SdlWarmStart();
    /// Stops what this started; what the window or gamepad still hold goes on running.
    ~SdlWarmStart();
    SdlWarmStart(const SdlWarmStart&) = delete;
    SdlWarmStart& operator=(const SdlWarmStart&) = delete;

    bool Started() const { return started; }

  private:
    bool started = false;
};

}  // namespace engine
