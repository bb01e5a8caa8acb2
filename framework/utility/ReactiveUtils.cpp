// Thin wrappers over an engine's timers; game time, like the rest of the
// gameplay timing.
#include "framework/utility/ReactiveUtils.h"

#include <cstdint>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

namespace VX::Utility {

// Each call registers its callback with the timer runner of the engine passed in and hands back
// the subscription that ends it. The overloads that take a scene object go through the two without
// one and only then tie the result to that object, so the timing rules are the same with or
// without an owner.
engine::Subscription ReactiveUtils::Delay(engine::Engine& engine, float second,
                                          std::function<void()> action) {
    return engine.Timers().After(second, std::move(action));
}

engine::Subscription ReactiveUtils::Interval(engine::Engine& engine, float second,
                                             std::function<void()> action) {
    // Every hands its callback a number that `action` has no parameter for, so the lambda drops
    // it.
    return engine.Timers().Every(second, [action = std::move(action)](std::uint64_t) { action(); });
}

engine::Subscription ReactiveUtils::Delay(engine::Engine& engine, float second,
                                          std::function<void()> action,
                                          const engine::SceneObject& obj) {
    return Delay(engine, second, std::move(action)).AddTo(obj);
}

engine::Subscription ReactiveUtils::Interval(engine::Engine& engine, float second,
                                             std::function<void()> action,
                                             const engine::SceneObject& obj) {
    return Interval(engine, second, std::move(action)).AddTo(obj);
}

}  // namespace VX::Utility
