// SDL's video and game controller support started ahead of the window: connecting to
// the display is the slowest step of a windowed start, and it can run while the data
// is checked. The window and the gamepad then find them running, since SDL counts
// each start of a subsystem and stops it at the last matching stop.
#pragma once

namespace engine {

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
