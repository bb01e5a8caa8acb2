// Thin wrappers over the current engine's timers; game time, like the rest of the
// gameplay timing.
#include "framework/utility/ReactiveUtils.h"

#include <cstdint>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace VX::Utility {

engine::Subscription ReactiveUtils::Delay(float second, std::function<void()> action) {
    return engine::Engine::Get().Timers().After(second, std::move(action));
}

engine::Subscription ReactiveUtils::Interval(float second, std::function<void()> action) {
    return engine::Engine::Get().Timers().Every(
        second, [action = std::move(action)](std::uint64_t) { action(); });
}

engine::Subscription ReactiveUtils::Delay(float second, std::function<void()> action,
                                          const engine::SceneObject& obj) {
    return Delay(second, std::move(action)).AddTo(obj);
}

engine::Subscription ReactiveUtils::Interval(float second, std::function<void()> action,
                                             const engine::SceneObject& obj) {
    return Interval(second, std::move(action)).AddTo(obj);
}

}  // namespace VX::Utility
