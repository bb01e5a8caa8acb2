// A gamepad's two rumble motors, as the haptics layer drives them: the windowed
// run's controller, or a fake in tests.
#pragma once

namespace engine {

class RumbleDevice {
  public:
    RumbleDevice() = default;
    virtual ~RumbleDevice() = default;
    RumbleDevice(const RumbleDevice&) = delete;
    RumbleDevice& operator=(const RumbleDevice&) = delete;

    /// Strengths from 0 to 1 of the heavy low-frequency motor and the sharp high-frequency one,
    /// for that many milliseconds; a new rumble replaces the one still running.
    virtual void Rumble(float low, float high, int milliseconds) = 0;
};

}  // namespace engine
