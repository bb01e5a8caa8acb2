// The synchronous event bus: callbacks listed per event, called in order when the
// event is raised, plus the stationary channel and the sweep of automatic listeners.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <vector>

#include "framework/events/EventArgs.h"
#include "framework/events/EventCallback.h"
#include "framework/events/EventHolder.h"
#include "framework/events/EventRecords.h"
#include "framework/events/EventTypes.h"
#include "framework/events/SimpleCallback.h"

namespace VX::Managers::Events {

/// Every raise calls the callbacks listed when it starts: changes made while it runs, by its
/// callbacks or by raises nested in them, take effect from the next raise on.
class EventManager {
  public:
    EventManager() = default;
    // The sweep is listed by this bus's address.
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    /// Empties every event's list and the stationary channel, then lists the sweep first on
    /// LevelFinish and LevelRestart.
    void Initialize();

    /// Appends `callback` to the event's list; `autoUnregister` also records a duty so the next
    /// sweep takes it off again.
    void Register(EventTypes eventType, SimpleCallback callback, bool autoUnregister);
    /// Removes the last listing of `callback` on the event, if any. Duties are left as they are.
    void Unregister(EventTypes eventType, const SimpleCallback& callback);
    /// Calls the event's callbacks in order with `eventArgs`, which may be null. An exception
    /// from a callback ends the raise and reaches the raiser. Callbacks whose target is destroyed
    /// are skipped, and taken off the list after the raise.
    void InvokeEvent(EventTypes eventType, EventArgs* eventArgs);

    /// The typed forms of Register, Unregister and InvokeEvent: the same lists and rules, with
    /// the record checked against the event's RecordOf when the call compiles.

    /// Registers `handler` of `target`, which takes the event's record or nothing.
    template <EventTypes eventType, class T, class Owner, class... Params>
    void Listen(T* target, void (Owner::*handler)(Params...), bool autoUnregister) {
        CheckHandler<eventType, Params...>();
        Register(eventType, SimpleCallback(target, handler), autoUnregister);
    }
    /// Unregisters what Listen registered with the same target and handler.
    template <EventTypes eventType, class T, class Owner, class... Params>
    void Unlisten(T* target, void (Owner::*handler)(Params...)) {
        CheckHandler<eventType, Params...>();
        Unregister(eventType, SimpleCallback(target, handler));
    }
    /// True when Listen has listed `handler` of `target` on the event and it is listed still.
    template <EventTypes eventType, class T, class Owner, class... Params>
    bool IsListed(T* target, void (Owner::*handler)(Params...)) const {
        CheckHandler<eventType, Params...>();
        const std::vector<SimpleCallback> listed = GetCallbacks(eventType);
        return std::find(listed.begin(), listed.end(), SimpleCallback(target, handler)) !=
               listed.end();
    }
    /// Raises the event with `record`, which must be of the event's record type.
    template <EventTypes eventType, class Record>
    void Raise(Record& record) {
        static_assert(std::same_as<Record, RecordOf<eventType>>,
                      "the record must be the event's record, RecordOf<eventType>");
        InvokeEvent(eventType, &record);
    }
    /// Raises an event that carries no record.
    template <EventTypes eventType>
    void Raise() {
        static_assert(std::same_as<RecordOf<eventType>, NoRecord>,
                      "the event carries a record, RecordOf<eventType>: pass it");
        InvokeEvent(eventType, nullptr);
    }

    /// The sweep: carries out and then forgets every duty of both channels. Listed on LevelFinish
    /// and LevelRestart by Initialize; the argument is ignored.
    void AutoUnregister(EventArgs* eventArgs);

    void RegisterOnStationary(SimpleCallback callback, bool autoUnregister);
    /// Removes the last listing of `callback` from the stationary channel and its first duty.
    void UnregisterOnStationary(const SimpleCallback& callback);
    /// Calls the stationary channel's callbacks, by the same rules as InvokeEvent.
    void RunOnStationary(Vector3Args* args);

    /// The event's callbacks as they are now, in order.
    std::vector<SimpleCallback> GetCallbacks(EventTypes eventType) const;
    /// The stationary channel's callbacks as they are now, in order.
    std::vector<SimpleCallback> GetStationaryCallbacks() const { return onStationary.Items(); }

    /// Duties of the main channel, in registration order.
    std::vector<EventCallback> autoUnregisterEvents;
    /// Duties of the stationary channel; each one names OnStationary.
    std::vector<EventCallback> fastEvents;

  private:
    /// Refuses, when the call compiles, a handler that does not fit the event's record.
    template <EventTypes eventType, class... Params>
    static constexpr void CheckHandler() {
        static_assert(HandlerOf<eventType, Params...>,
                      "the handler must take the event's record, RecordOf<eventType>, by "
                      "reference or pointer, or take nothing");
    }

    using Callbacks = CallbackList<SimpleCallback>;

    static void Raise(Callbacks& callbacks, EventArgs* eventArgs);

    std::array<Callbacks, EventTypesCount> events;
    Callbacks onStationary;
};

}  // namespace VX::Managers::Events
