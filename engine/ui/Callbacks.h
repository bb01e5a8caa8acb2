// An ordered list of callbacks that code subscribes to (a button's onClick). It may
// change, and its owner may be destroyed, while it is being invoked; a callback removed
// during an invoke is not called by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/CallbackList.h"

namespace engine {

template <class... Args>
class Callbacks {
  public:
    using Function = std::function<void(Args...)>;
    /// Names one added callback; zero names none.
    using Id = std::uint64_t;

    Callbacks() = default;
    Callbacks(const Callbacks&) = delete;
    Callbacks& operator=(const Callbacks&) = delete;

    /// Returns the id Remove takes. An empty function is not added and gets id zero.
    Id Add(Function function) {
        if (!function) {
            return 0;
        }
        entries.Append({++lastId, std::make_shared<const Function>(std::move(function))});
        return lastId;
    }

    /// No-op for an id that is not listed.
    void Remove(Id id) {
        entries.RemoveIf([id](const Entry& entry) { return entry.id == id; });
    }

    void Clear() {
        entries.RemoveIf([](const Entry&) { return true; });
    }

    std::size_t Count() const { return entries.Count(); }

    /// Calls, in order, the callbacks listed when it starts and not removed before their turn;
    /// ones added meanwhile wait for the next call. Once the list is destroyed by a callback,
    /// no other is called. An exception from a callback ends the call and goes to the caller.
    void Invoke(Args... args) {
        entries.Deliver([&](const Entry& entry) {
            // Shared so that a callback outlives the list when it destroys the list's owner.
            const std::shared_ptr<const Function> function = entry.function;
            (*function)(args...);
        });
    }

  private:
    struct Entry {
        Id id;
        std::shared_ptr<const Function> function;
    };

    CallbackList<Entry, RemovedDuringDelivery::Skipped> entries;
    Id lastId = 0;
};

}  // namespace engine
