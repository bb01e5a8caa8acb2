// ReactiveUtils: one-shot and repeating timers on an engine's timer runner, on game time,
// optionally ending with a scene object.
#pragma once

#include <functional>

#include "engine/time/Subscription.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace VX::Utility {

class ReactiveUtils {
  public:
    /// Runs `action` once, `second` seconds of game time after this call (the next frame for
    /// 0 or less). Disposing the subscription cancels it.
    static engine::Subscription Delay(engine::Engine& engine, float second,
                                      std::function<void()> action);
    /// Runs `action` every `second` seconds of game time, the first time one period after this
    /// call, until disposed. Throws std::invalid_argument for a period that is not positive.
    static engine::Subscription Interval(engine::Engine& engine, float second,
                                         std::function<void()> action);
    /// As Delay, also cancelled when `obj` is destroyed.
    static engine::Subscription Delay(engine::Engine& engine, float second,
                                      std::function<void()> action, const engine::SceneObject& obj);
    /// As Interval, also cancelled when `obj` is destroyed.
    static engine::Subscription Interval(engine::Engine& engine, float second,
                                         std::function<void()> action,
                                         const engine::SceneObject& obj);
};

}  // namespace VX::Utility
