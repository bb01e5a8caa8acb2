// Haptic pulses as the browser's vibration, where the device has one: the length of
// each pulse's kind, without its strengths, which the browser cannot set.
#pragma once

#include "engine/platform/RumbleDevice.h"

namespace engine {

class WebVibration : public RumbleDevice {
  public:
    /// Vibrates for `milliseconds`; nothing where the browser cannot vibrate.
    void Rumble(float low, float high, int milliseconds) override;
};

}  // namespace engine
