// An ordered list of callbacks that code subscribes to (a button's onClick). It may
// change, and its owner may be destroyed, while it is being invoked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Callbacks {
  public:
    using Function = std::function<void(Args...)>;
    /// Names one added callback; zero names none.
    using Id = std::uint64_t;

    Callbacks() = default;
    ~Callbacks() {
        for (Invocation* invocation = innermost; invocation; invocation = invocation->outer) {
            invocation->listGone = true;
        }
    }
    Callbacks(const Callbacks&) = delete;
    Callbacks& operator=(const Callbacks&) = delete;

    /// Returns the id Remove takes. An empty function is not added and gets id zero.
    Id Add(Function function) {
        if (!function) {
            return 0;
        }
        entries.push_back({++lastId, std::make_shared<const Function>(std::move(function))});
        return lastId;
    }

    /// No-op for an id that is not listed.
    void Remove(Id id) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].function && entries[i].id == id) {
                Drop(i);
                return;
            }
        }
    }

    void Clear() {
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (entries[i].function) {
                Drop(i);
            }
        }
    }

    std::size_t Count() const {
        std::size_t count = 0;
        for (const Entry& entry : entries) {
            count += entry.function ? 1 : 0;
        }
        return count;
    }

    /// Calls, in order, the callbacks listed when it starts and not removed before their turn;
    /// ones added meanwhile wait for the next call. Once the list is destroyed by a callback,
    /// no other is called. An exception from a callback ends the call and goes to the caller.
    void Invoke(Args... args) {
        Invocation invocation(*this);
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Shared so that a callback outlives the list when it destroys the list's owner.
            const std::shared_ptr<const Function> function = entries[i].function;
            if (function) {
                (*function)(args...);
                if (invocation.listGone) {
                    return;
                }
            }
        }
    }

  private:
    struct Entry {
        Id id;
        /// Null once removed during an invocation; swept out when the outermost one ends.
        std::shared_ptr<const Function> function;
    };

    /// One running Invoke, linked to the ones it runs inside.
    struct Invocation {
        explicit Invocation(Callbacks& list) : list(list), outer(list.innermost) {
            list.innermost = this;
        }
        ~Invocation() {
            if (listGone) {
                return;
            }
            list.innermost = outer;
            if (!outer) {
                std::erase_if(list.entries, [](const Entry& entry) { return !entry.function; });
            }
        }
        Invocation(const Invocation&) = delete;
        Invocation& operator=(const Invocation&) = delete;

        Callbacks& list;
        Invocation* outer;
        bool listGone = false;
    };

    void Drop(std::size_t index) {
        if (innermost) {
            entries[index].function.reset();
        } else {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    std::vector<Entry> entries;
    Id lastId = 0;
    Invocation* innermost = nullptr;
};

}  // namespace engine
