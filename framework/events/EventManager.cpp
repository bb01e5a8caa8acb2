// The event bus's operations.
#include "framework/events/EventManager.h"

#include <algorithm>

namespace VX::Managers::Events {

// Keeps one callback list per event plus a separate stationary list, and delivers to both through
// Raise. Registering with autoUnregister also records a duty, which AutoUnregister later carries
// out. Initialize must come before other registrations, since it discards whatever is listed.
void EventManager::Initialize() {
    for (Callbacks& callbacks : events) {
        callbacks = EventHolder<SimpleCallback>{}.OnEvent;
    }
    onStationary = EventHolder<SimpleCallback>{}.OnEvent;
    const SimpleCallback sweep(this, &EventManager::AutoUnregister);
    // Registered without a duty, otherwise the sweep would take itself off at its first run.
    Register(EventTypes::LevelFinish, sweep, false);
    Register(EventTypes::LevelRestart, sweep, false);
}

void EventManager::Register(EventTypes eventType, SimpleCallback callback, bool autoUnregister) {
    events[EventTypesIndex(eventType)].Append(callback);
    if (autoUnregister) {
        autoUnregisterEvents.emplace_back(eventType, callback);
    }
}

void EventManager::Unregister(EventTypes eventType, const SimpleCallback& callback) {
    // A duty left behind is harmless if the callback is gone, but if it was registered again the
    // next sweep removes that listing.
    events[EventTypesIndex(eventType)].RemoveLast(callback);
}

void EventManager::InvokeEvent(EventTypes eventType, EventArgs* eventArgs) {
    Raise(events[EventTypesIndex(eventType)], eventArgs);
}

void EventManager::AutoUnregister(EventArgs* /*eventArgs*/) {
    for (const EventCallback& duty : autoUnregisterEvents) {
        Unregister(duty.eventType, duty.callback);
    }
    for (const EventCallback& duty : fastEvents) {
        onStationary.RemoveLast(duty.callback);
    }
    autoUnregisterEvents.clear();
    fastEvents.clear();
}

void EventManager::RegisterOnStationary(SimpleCallback callback, bool autoUnregister) {
    onStationary.Append(callback);
    if (autoUnregister) {
        fastEvents.emplace_back(EventTypes::OnStationary, callback);
    }
}

void EventManager::UnregisterOnStationary(const SimpleCallback& callback) {
    onStationary.RemoveLast(callback);
    const auto duty =
        std::find_if(fastEvents.begin(), fastEvents.end(),
                     [&](const EventCallback& entry) { return entry.callback == callback; });
    if (duty != fastEvents.end()) {
        fastEvents.erase(duty);
    }
}

void EventManager::RunOnStationary(Vector3Args* args) {
    Raise(onStationary, args);
}

std::vector<SimpleCallback> EventManager::GetCallbacks(EventTypes eventType) const {
    return events[EventTypesIndex(eventType)].Items();
}

void EventManager::Raise(Callbacks& callbacks, EventArgs* eventArgs) {
    bool sawGone = false;
    // Invoke runs for each callback, as |= does not short-circuit. Removal waits until delivery is
    // over; if a callback throws, it is left to a later raise.
    callbacks.Deliver(
        [&](const SimpleCallback& callback) { sawGone |= !callback.Invoke(eventArgs); });
    if (sawGone) {
        callbacks.RemoveIf([](const SimpleCallback& callback) { return callback.IsGone(); });
    }
}

}  // namespace VX::Managers::Events
