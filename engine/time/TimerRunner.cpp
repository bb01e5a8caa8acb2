// The timer runner: a handle list of entries in subscription order, scanned once per pass.
// Ended entries become holes that the next pass squeezes out, so indices stay put while any
// callback is on the stack.
#include "engine/time/TimerRunner.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RunGuarded.h"

namespace engine {

// Ends the entries in the destructor body, while `entries` and the count still exist, because
// destroying a callback can run captures' destructors that call back into the runner.
TimerRunner::~TimerRunner() {
    DisposeAll();
}

Subscription TimerRunner::Every(double period, Callback tick, TimeSource source) {
    // Written as a negated >= so that NaN, for which every ordering comparison is false, is
    // rejected too; infinity needs the second test. The positive minimum also keeps FireDueTicks
    // from dividing by zero.
    if (!(period >= minPeriod) || !std::isfinite(period)) {
        std::ostringstream message;
        message << "TimerRunner::Every: a period of " << period
                << " s; it must be finite and at least " << minPeriod << " s";
        throw std::invalid_argument(message.str());
    }
    return Add(Kind::Interval, period, std::move(tick), source);
}

Subscription TimerRunner::EveryFrame(Callback frame, TimeSource source) {
    return Add(Kind::Frame, 0, std::move(frame), source);
}

Subscription TimerRunner::Add(Kind kind, double seconds, Callback callback, TimeSource source) {
    const double now = Now(source);
    // For a one-shot this is the due time, for the other kinds the moment counting began. At time
    // 10, After(2) stores 12, while Every(2) stores 10 and first ticks at 10 + (0 + 1) * 2 = 12.
    // The comparison turns negative and NaN seconds into 0.
    const double start = kind == Kind::Once ? now + (seconds > 0 ? seconds : 0) : now;
    const SlotId slot = entries.Acquire(
        Entry{std::move(callback), start, seconds, 0, Handle{}, 0, kind, source, Binding::None});
    return Subscription(GetHandle(), slot.index, slot.generation);
}

double TimerRunner::Now(TimeSource source) const {
    return source == TimeSource::Game ? clock.GameTime() : clock.RealTime();
}

std::size_t TimerRunner::EntryOf(const Subscription& subscription) const {
    return entries.Find(SlotId{subscription.index, subscription.generation});
}

bool TimerRunner::IsActive(const Subscription& subscription) const {
    const std::size_t index = EntryOf(subscription);
    // An entry whose owner is gone keeps its slot until the next Tick ends it, so the owner is
    // resolved here to report it as ended already.
    return index != noEntry &&
           (entries[index].binding == Binding::None || Tracked::Resolve(entries[index].owner));
}

void TimerRunner::Dispose(const Subscription& subscription) {
    const std::size_t index = EntryOf(subscription);
    if (index != noEntry) {
        End(index);
    }
}

void TimerRunner::Bind(const Subscription& subscription, const Tracked& owner, Binding binding) {
    const std::size_t index = EntryOf(subscription);
    if (index == noEntry) {
        return;
    }
    Entry& entry = entries[index];
    // Tested before the owner's state, so a second binding throws even when the new owner is
    // already destroyed.
    if (entry.binding != Binding::None) {
        throw std::logic_error(std::string("a ") + KindName(entry.kind) +
                               " is already bound to an owner; it can be bound to one only");
    }
    if (!owner.IsAlive()) {
        End(index);
        return;
    }
    entry.owner = owner.GetHandle();
    entry.binding = binding;
    // Counts the live entries with this binding; End takes each one off again.
    if (binding == Binding::UntilDisabled) {
        ++untilDisabledCount;
    }
}

void TimerRunner::DisposeAll() {
    // By index and re-reading the size: destroying a callback may make subscriptions.
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        End(i);
    }
}

void TimerRunner::EndUntilDisabled(Handle owner) {
    // Spares the scan on each disable when no entry could match.
    if (untilDisabledCount == 0) {
        return;
    }
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.binding == Binding::UntilDisabled && entry.owner == owner) {
            End(i);
        }
    }
}

void TimerRunner::Tick() {
    // A nested pass would compact the list and shift the indices that the outer pass and its
    // running callback still use.
    if (entries.InPass()) {
        Log::Error("TimerRunner::Tick called from inside a timer callback; ignored");
        return;
    }
    entries.Compact();
    const bool gameAdvanced = clock.DeltaTime() > 0;
    const bool realAdvanced = clock.UnscaledDeltaTime() > 0;
    // Subscriptions made during the pass wait for the next one.
    entries.ForEach([&](std::size_t i) {
        const Entry& entry = entries[i];
        // Checked at the entry's own turn, so an owner destroyed by an earlier callback in this
        // same pass already keeps this one from firing.
        if (entry.binding != Binding::None && Tracked::Resolve(entry.owner) == nullptr) {
            End(i);
            return;
        }
        switch (entry.kind) {
            case Kind::Once:
                // Fire returns false when the entry has already ended, so End is needed only after
                // a call that left it live.
                if (Now(entry.source) + Clock::tolerance >= entry.start && Fire(i, 0)) {
                    End(i);
                }
                break;
            case Kind::Interval:
                FireDueTicks(i, Now(entry.source));
                break;
            case Kind::Frame:
                if (entry.source == TimeSource::Game ? gameAdvanced : realAdvanced) {
                    // The number advances before the callback runs, and only on frames that fire,
                    // so paused frames leave no gaps.
                    Fire(i, entries[i].next++);
                }
                break;
        }
    });
}

// Fires the ticks due by `now`, oldest first. With start 10, period 0.5 and next 0, a `now` of
// 11.2 fires number 0 (due at 10.5) and number 1 (due at 11.0), then stops because number 2 is due
// at 11.5.
void TimerRunner::FireDueTicks(std::size_t index, double now) {
    // Each tick's time comes from the start, never from the previous tick, so none drifts.
    for (int fired = 0; fired < maxTicksPerFrame; ++fired) {
        Entry& entry = entries[index];
        if (now + Clock::tolerance <
            entry.start + static_cast<double>(entry.next + 1) * entry.period) {
            return;
        }
        if (!Fire(index, entry.next++)) {
            return;
        }
    }
    // Reached only when the full quota fired. With start 0, period 0.01 and `now` 0.255, numbers 0
    // to 15 fire and `reached` is 25, so the next tick is number 25, due at 0.26. The max keeps a
    // division rounded down from moving `next` back and repeating a number.
    Entry& entry = entries[index];
    const auto reached =
        static_cast<std::uint64_t>((now + Clock::tolerance - entry.start) / entry.period);
    entry.next = std::max(entry.next, reached);
}

bool TimerRunner::Fire(std::size_t index, std::uint64_t number) {
    // Held in a local so that a callback disposing its own subscription is not destroyed while it
    // runs; End then finds only the moved-from member.
    Callback callback = std::move(entries[index].callback);
    // The entry is read afresh: the callback may have made subscriptions and grown the list.
    const bool failed = !RunGuarded(
        [&](const Thrown& thrown) { return FailureLine(entries[index], thrown.reason); },
        [&] { callback(number); });
    Entry& entry = entries[index];
    if (!entries.IsLive(index)) {
        return false;
    }
    if (failed) {
        End(index);
        return false;
    }
    // Put back only while the entry is live, so state the callback keeps in its captures carries
    // over to the next call.
    entry.callback = std::move(callback);
    return true;
}

std::string TimerRunner::FailureLine(const Entry& entry, std::string_view reason) const {
    std::string line = KindName(entry.kind);
    // Owners are components or scene objects, which describe themselves for log lines.
    const Tracked* owner = Tracked::Resolve(entry.owner);
    if (const std::string described = owner ? owner->Description() : std::string();
        !described.empty()) {
        line += " of " + described;
    }
    return line + " ended by an exception: " + std::string(reason);
}

const char* TimerRunner::KindName(Kind kind) {
    switch (kind) {
        case Kind::Once:
            return "one-shot timer";
        case Kind::Interval:
            return "interval";
        case Kind::Frame:
            break;
    }
    return "every-frame stream";
}

// The slot is ended before the callback is destroyed, so a destructor that disposes this same
// subscription finds nothing to end. Ending a hole again returns early, which keeps the count from
// dropping twice and lets DisposeAll visit every index.
void TimerRunner::End(std::size_t index) {
    if (!entries.End(index)) {
        return;
    }
    Entry& entry = entries[index];
    if (entry.binding == Binding::UntilDisabled) {
        --untilDisabledCount;
    }
    // Destroyed off the array: its captures' destructors may call back into the runner.
    const Callback ended = std::move(entry.callback);
}

}  // namespace engine
