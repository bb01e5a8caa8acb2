// One automatic-unregistration duty: the callback to take off an event at the next sweep.
#pragma once

#include "framework/events/EventTypes.h"
#include "framework/events/SimpleCallback.h"

namespace VX::Managers::Events {

struct EventCallback {
    EventCallback(EventTypes eventType, SimpleCallback callback)
        : eventType(eventType), callback(callback) {}

    EventTypes eventType;
    SimpleCallback callback;
};

}  // namespace VX::Managers::Events
