// A subscription reaches its runner through the runner's own weak handle, so one that
// outlives its runner reads as ended instead of following a freed pointer.
#include "engine/time/Subscription.h"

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

Subscription Subscription::BindTo(const Tracked& owner, bool untilDisabled) const {
    if (TimerRunner* timers = Runner()) {
        timers->Bind(*this, owner,
                     untilDisabled ? TimerRunner::Binding::UntilDisabled
                                   : TimerRunner::Binding::UntilDestroyed);
    }
    return *this;
}

}  // namespace engine
