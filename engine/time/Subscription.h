// Subscription: a weak value handle to one timer, interval or every-frame stream of a
// TimerRunner, to end it or tie its end to a component or a scene object.
#pragma once

#include <concepts>
#include <cstdint>

#include "engine/base/Tracked.h"

namespace engine {

class TimerRunner;

class Subscription {
  public:
    /// Names nothing: reads as ended.
    Subscription() = default;

    /// Ends it now; no-op once it has ended in any way, even after its slot is reused or its
    /// runner is gone. Safe from inside any callback of the runner, its own included.
    void Dispose() const;
    /// Not yet ended: neither disposed nor finished, and its bound component still exists.
    bool IsActive() const;

    /// Ends it when `owner` is destroyed; at once if `owner` already is. A subscription is
    /// bound to one owner at most: binding again throws std::logic_error. No-op once ended.
    /// The owner is a component, or a scene object, which ends it when destroyed with it or
    /// with an ancestor, whatever its components do.
    template <std::derived_from<Tracked> Owner>
    Subscription AddTo(const Owner& owner) const {
        return BindTo(owner, false);
    }
    /// Ends it at the first disable of the component `owner` after this call (the component
    /// disabled, its object or an ancestor deactivated, or destroyed). Binding before `owner`
    /// is enabled, as in its OnCreate, is allowed: the end comes with the disable after that.
    template <std::derived_from<Tracked> Owner>
    requires requires(const Owner& component) { component.IsActiveAndEnabled(); }
    Subscription AddToUntilDisabled(const Owner& owner) const { return BindTo(owner, true); }

    bool operator==(const Subscription&) const = default;

  private:
    friend class TimerRunner;

    Subscription(Handle runner, std::uint32_t index, std::uint32_t generation)
        : runner(runner), index(index), generation(generation) {}
    TimerRunner* Runner() const;
    Subscription BindTo(const Tracked& owner, bool untilDisabled) const;

    Handle runner;
    std::uint32_t index = 0;
    /// Zero never names a subscription.
    std::uint32_t generation = 0;
};

}  // namespace engine
