// A subscription reaches its runner through the runner's own weak handle, so one that
// outlives its runner reads as ended instead of following a freed pointer.
#include "engine/time/Subscription.h"

#include "engine/core/SceneObject.h"
#include "engine/time/TimerRunner.h"

namespace engine {

TimerRunner* Subscription::Runner() const {
    // Only a TimerRunner hands out its handle here, and a stale handle resolves to nothing.
    return static_cast<TimerRunner*>(Tracked::Resolve(runner));
}

void Subscription::Dispose() const {
    if (TimerRunner* timers = Runner()) {
        timers->Dispose(*this);
    }
}

bool Subscription::IsActive() const {
    const TimerRunner* timers = Runner();
    return timers && timers->IsActive(*this);
}

Subscription Subscription::AddTo(const Component& owner) const {
    if (TimerRunner* timers = Runner()) {
        timers->Bind(*this, owner, TimerRunner::Binding::UntilDestroyed);
    }
    return *this;
}

Subscription Subscription::AddTo(const SceneObject& owner) const {
    if (TimerRunner* timers = Runner()) {
        timers->Bind(*this, owner, TimerRunner::Binding::UntilDestroyed);
    }
    return *this;
}

Subscription Subscription::AddToUntilDisabled(const Component& owner) const {
    if (TimerRunner* timers = Runner()) {
        timers->Bind(*this, owner, TimerRunner::Binding::UntilDisabled);
    }
    return *this;
}

}  // namespace engine
