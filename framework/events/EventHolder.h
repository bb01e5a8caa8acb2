// A holder of one list of callbacks of type T; a fresh holder's empty list is the
// starting list of every event on the bus.
#pragma once

#include "framework/events/CallbackList.h"

namespace VX::Managers::Events {

template <class T>
struct EventHolder {
    CallbackList<T> OnEvent;
};

}  // namespace VX::Managers::Events
