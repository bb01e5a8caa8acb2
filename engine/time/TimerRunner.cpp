// The timer runner: an array of entries in subscription order, scanned once per pass, with
// a slot table behind the weak subscriptions. Ended entries become holes that the next pass
// squeezes out, so indices stay put while any callback is on the stack.
#include "engine/time/TimerRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"

namespace engine {

TimerRunner::~TimerRunner() {
    DisposeAll();
}

Subscription TimerRunner::Every(double period, Callback tick, TimeSource source) {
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
    const SlotTable::Id slot = slots.Acquire(static_cast<std::uint32_t>(entries.size()));
    const double now = Now(source);
    const double start = kind == Kind::Once ? now + (seconds > 0 ? seconds : 0) : now;
    entries.push_back(Entry{std::move(callback), start, seconds, 0, Handle{}, slot.index, kind,
                            source, Binding::None});
    ++liveCount;
    return Subscription(GetHandle(), slot.index, slot.generation);
}

double TimerRunner::Now(TimeSource source) const {
    return source == TimeSource::Game ? clock.GameTime() : clock.RealTime();
}

std::uint32_t TimerRunner::EntryOf(const Subscription& subscription) const {
    return slots.Find(subscription.index, subscription.generation);
}

bool TimerRunner::IsActive(const Subscription& subscription) const {
    const std::uint32_t index = EntryOf(subscription);
    return index != noSlot &&
           (entries[index].binding == Binding::None || Tracked::Resolve(entries[index].owner));
}

void TimerRunner::Dispose(const Subscription& subscription) {
    const std::uint32_t index = EntryOf(subscription);
    if (index != noSlot) {
        End(index);
    }
}

void TimerRunner::Bind(const Subscription& subscription, const Tracked& owner, Binding binding) {
    const std::uint32_t index = EntryOf(subscription);
    if (index == noSlot) {
        return;
    }
    Entry& entry = entries[index];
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
    if (binding == Binding::UntilDisabled) {
        ++untilDisabledCount;
    }
}

void TimerRunner::DisposeAll() {
    // By index and re-reading the size: destroying a callback may make subscriptions.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        End(i);
    }
}

void TimerRunner::EndUntilDisabled(Handle owner) {
    if (untilDisabledCount == 0) {
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.binding == Binding::UntilDisabled && entry.owner == owner) {
            End(i);
        }
    }
}

void TimerRunner::Tick() {
    if (inPass) {
        Log::Error("TimerRunner::Tick called from inside a timer callback; ignored");
        return;
    }
    RemoveHoles();
    inPass = true;
    const bool gameAdvanced = clock.DeltaTime() > 0;
    const bool realAdvanced = clock.UnscaledDeltaTime() > 0;
    // Subscriptions made during the pass are appended past `count`: they wait for the next.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries[i];
        if (entry.slot == noSlot) {
            continue;
        }
        if (entry.binding != Binding::None && Tracked::Resolve(entry.owner) == nullptr) {
            End(i);
            continue;
        }
        switch (entry.kind) {
            case Kind::Once:
                if (Now(entry.source) + Clock::tolerance >= entry.start && Fire(i, 0)) {
                    End(i);
                }
                break;
            case Kind::Interval:
                FireDueTicks(i, Now(entry.source));
                break;
            case Kind::Frame:
                if (entry.source == TimeSource::Game ? gameAdvanced : realAdvanced) {
                    Fire(i, entries[i].next++);
                }
                break;
        }
    }
    inPass = false;
}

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
    Entry& entry = entries[index];
    const auto reached =
        static_cast<std::uint64_t>((now + Clock::tolerance - entry.start) / entry.period);
    entry.next = std::max(entry.next, reached);
}

bool TimerRunner::Fire(std::size_t index, std::uint64_t number) {
    Callback callback = std::move(entries[index].callback);
    bool failed = false;
    try {
        callback(number);
    } catch (const std::exception& error) {
        failed = true;
        LogFailure(entries[index], error.what());
    } catch (...) {
        // Anything thrown, not only standard exceptions, must stop at the callback.
        failed = true;
        LogFailure(entries[index], "an exception that is not a std::exception");
    }
    // Re-read: the callback may have made subscriptions and grown the array.
    Entry& entry = entries[index];
    if (entry.slot == noSlot) {
        return false;
    }
    if (failed) {
        End(index);
        return false;
    }
    entry.callback = std::move(callback);
    return true;
}

void TimerRunner::LogFailure(const Entry& entry, const char* what) const {
    std::string line = KindName(entry.kind);
    // Owners are components or scene objects, which describe themselves for log lines.
    const Tracked* owner = Tracked::Resolve(entry.owner);
    if (const std::string described = owner ? owner->Description() : std::string();
        !described.empty()) {
        line += " of " + described;
    }
    Log::Error(line + " ended by an exception: " + what);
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

void TimerRunner::End(std::size_t index) {
    Entry& entry = entries[index];
    if (entry.slot == noSlot) {
        return;
    }
    slots.Release(entry.slot);
    entry.slot = noSlot;
    --liveCount;
    ++holes;
    if (entry.binding == Binding::UntilDisabled) {
        --untilDisabledCount;
    }
    // Destroyed off the array: its captures' destructors may call back into the runner.
    const Callback ended = std::move(entry.callback);
}

void TimerRunner::RemoveHoles() {
    if (holes == 0) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].slot != noSlot) {
            if (kept != i) {
                entries[kept] = std::move(entries[i]);
            }
            slots.Move(entries[kept].slot, static_cast<std::uint32_t>(kept));
            ++kept;
        }
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    holes = 0;
}

}  // namespace engine
