// TimeManager: sets the game's time scale at once or ramps it with an easing, the ramp
// running on real time so that it can reach and leave 0.
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/utility/EngineBound.h"

namespace VX::Utility {

class TimeManager {
  public:
    /// The running ramp, if any; each engine starts with none.
    static constexpr EngineBound<TimeManager, engine::Tween> timeTween{};

    /// Stops the running ramp where it is, then sets the time scale to `timeScale`.
    static void SetTime(engine::Engine& engine, float timeScale);
    /// Stops the running ramp where it is, then ramps the time scale from where it stands to
    /// `timeScale` over `duration` seconds of real time. Throws std::invalid_argument for a
    /// negative or non-finite duration.
    static void SetTime(engine::Engine& engine, float timeScale, float duration, engine::Ease ease);
};

}  // namespace VX::Utility
