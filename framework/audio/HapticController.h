// Haptic pulses for the game: played only while the vibration switch is on, and
// at most one per tenth of a second of game time.
#pragma once

#include "engine/platform/Haptics.h"
#include "engine/time/Routine.h"
#include "framework/core/MonoSingleton.h"

namespace VX::Utility {

class HapticController : public MonoSingleton<HapticController> {
  public:
    /// Seconds of game time after a pulse during which further requests are dropped.
    static constexpr double throttle = 0.1;

    /// A pulse may be played now.
    bool vibrate = true;

    /// Plays a pulse of that kind unless vibration is switched off or a pulse played less than
    /// `throttle` ago: rich haptics (with a rumble) where supported, else a plain vibration.
    void Vibrate(engine::HapticType hapticType);

    /// The routine that would lift the throttle ends with the object: lift it here, or the
    /// controller would stay mute once active again.
    void OnDisable() override;

  private:
    engine::Routine VibrateRoutine(engine::HapticType hapticType);
};

}  // namespace VX::Utility
