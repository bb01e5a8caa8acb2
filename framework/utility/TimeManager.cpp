// The ramp drives the engine clock's time scale through a getter and setter tween that
// ignores the time scale it animates.
#include "framework/utility/TimeManager.h"

#include "engine/runtime/Engine.h"

namespace VX::Utility {

void TimeManager::SetTime(engine::Engine& engine, float timeScale) {
    engine::Tween& ramp = timeTween.Get(engine);
    ramp.Kill();
    engine.GetClock().SetTimeScale(timeScale);
}

void TimeManager::SetTime(engine::Engine& engine, float timeScale, float duration,
                          engine::Ease ease) {
    engine::Tween& ramp = timeTween.Get(engine);
    ramp.Kill();
    // Tweens die with the engine before its clock does, so the clock outlives the ramp.
    engine::Clock& clock = engine.GetClock();
    ramp = engine.Tweens()
               .To<float>([&clock] { return clock.TimeScale(); },
                          [&clock](float scale) { clock.SetTimeScale(scale); }, timeScale, duration)
               .SetEase(ease)
               .SetUpdate(true);
}

}  // namespace VX::Utility
