// The ramp drives the engine clock's time scale through a getter and setter tween that
// ignores the time scale it animates.
#include "framework/utility/TimeManager.h"

#include "engine/core/Engine.h"

namespace VX::Utility {

void TimeManager::SetTime(float timeScale) {
    engine::Tween& ramp = timeTween.Get();
    ramp.Kill();
    engine::Engine::Get().GetClock().SetTimeScale(timeScale);
}

void TimeManager::SetTime(float timeScale, float duration, engine::Ease ease) {
    engine::Engine& current = engine::Engine::Get();
    engine::Tween& ramp = timeTween.Get();
    ramp.Kill();
    // Tweens die with the engine before its clock does, so the clock outlives the ramp.
    engine::Clock& clock = current.GetClock();
    ramp = current.Tweens()
               .To<float>([&clock] { return clock.TimeScale(); },
                          [&clock](float scale) { clock.SetTimeScale(scale); }, timeScale, duration)
               .SetEase(ease)
               .SetUpdate(true);
}

}  // namespace VX::Utility
