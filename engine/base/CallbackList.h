// CallbackList: an ordered list of callbacks that may change, be delivered again, or be
// (when removals take effect at once) destroyed while it is being delivered. What a delivery
// does with an item removed during it is a choice each list names in its type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

/// What a running delivery does with an item removed after it started and before its turn.
/// Either way an item removed before a delivery started is not called by it, and an item
/// appended during a delivery waits for the next one.
enum class RemovedDuringDelivery {
    /// Still called: a delivery calls the items listed when it started, a snapshot of the list
    /// taken without copying it (the bus, whose raise reaches everyone listening at the time).
    StillCalled,
    /// Skipped: a removal takes effect at once (a control's subscribers, where removing one
    /// from another's callback means it must not run).
    Skipped,
};

/// While a delivery runs, a removal leaves the item in place marked with its removal stamp and
/// appends go to the end, so every running delivery still finds its items at the positions it
/// started with; marked items are swept out when the outermost delivery ends.
template <class T, RemovedDuringDelivery rule>
class CallbackList {
  public:
    CallbackList() = default;
    CallbackList(const CallbackList& other) { AppendListed(other); }
    /// Replaces the items; deliveries in progress go on as if the old items had been removed.
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            RemoveIf([](const T&) { return true; });
            AppendListed(other);
        }
        return *this;
    }
    /// A list that skips removed callbacks may be destroyed by one of them: that ends every
    /// delivery of it that is running. One that still calls them must outlive its deliveries.
    ~CallbackList() {
        if constexpr (endsOnDestruction) {
            for (Delivery* delivery = innermost; delivery; delivery = delivery->outer) {
                delivery->list = nullptr;
            }
        }
    }

    std::size_t Count() const { return entries.size() - marked; }
    bool IsEmpty() const { return Count() == 0; }

    /// The items in order.
    std::vector<T> Items() const {
        std::vector<T> items;
        items.reserve(Count());
        for (const Entry& entry : entries) {
            if (entry.removedAt == listed) {
                items.push_back(entry.item);
            }
        }
        return items;
    }

    void Append(const T& item) { entries.push_back(Entry{item, listed}); }

    /// Removes the last item equal to `item`; returns false, changing nothing, when there is none.
    bool RemoveLast(const T& item) {
        for (std::size_t index = entries.size(); index-- > 0;) {
            if (entries[index].removedAt == listed && entries[index].item == item) {
                Remove(index);
                return true;
            }
        }
        return false;
    }

    /// Removes every item matching `predicate`.
    template <class Predicate>
    void RemoveIf(Predicate predicate) {
        for (std::size_t index = entries.size(); index-- > 0;) {
            if (entries[index].removedAt == listed && predicate(entries[index].item)) {
                Remove(index);
            }
        }
    }

    /// Calls `call` with each item listed now, in order, following the list's rule for items
    /// removed before `call` reaches them, and with none appended meanwhile. `call` may change
    /// this list, deliver it again or, under the Skipped rule, destroy it; the item reference
    /// it gets is valid only until it changes the list. An exception from `call` ends the
    /// delivery.
    template <class Call>
    void Deliver(Call call) {
        const std::size_t count = entries.size();
        if (count == 0) {
            return;
        }
        const std::uint64_t startedAfter = removals;
        Delivery delivery(*this);
        for (std::size_t index = 0; index < count; ++index) {
            // Indexed afresh each time: the previous call may have moved the storage.
            const Entry& entry = entries[index];
            const bool due = rule == RemovedDuringDelivery::StillCalled
                                 ? entry.removedAt > startedAfter
                                 : entry.removedAt == listed;
            if (due) {
                call(entry.item);
                // Only a list that skips removed callbacks can go on after all of them went with
                // it; a snapshot would still owe calls to callbacks that no longer exist.
                if (endsOnDestruction && !delivery.list) {
                    return;
                }
            }
        }
    }

  private:
    static constexpr std::uint64_t listed = std::numeric_limits<std::uint64_t>::max();
    /// Only such a list links its running deliveries, so that its destruction can reach them.
    static constexpr bool endsOnDestruction = rule == RemovedDuringDelivery::Skipped;

    struct Entry {
        T item;
        // `listed`, or the removal count that marked the item removed.
        std::uint64_t removedAt;
    };

    /// One running Deliver; linked to the ones it runs inside when the list ends on destruction.
    struct Delivery {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// The list forgets this delivery when it ends, and a list destroyed during it is never read
// again; the compiler cannot see the second case and would warn of a dangling pointer.
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit Delivery(CallbackList& delivered) : list(&delivered) {
            ++delivered.deliveries;
            if constexpr (endsOnDestruction) {
                outer = delivered.innermost;
                delivered.innermost = this;
            }
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        ~Delivery() {
            if (list) {
                list->Delivered(outer);
            }
        }
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;

        /// Null once the list is destroyed.
        CallbackList* list;
        Delivery* outer = nullptr;
    };

    /// A delivery has ended; `outer` is the one it ran inside, if linked.
    void Delivered(Delivery* outer) {
        if constexpr (endsOnDestruction) {
            innermost = outer;
        }
        if (--deliveries == 0 && marked > 0) {
            std::erase_if(entries, [](const Entry& entry) { return entry.removedAt != listed; });
            marked = 0;
        }
    }

    void Remove(std::size_t index) {
        if (deliveries == 0) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            entries[index].removedAt = ++removals;
            ++marked;
        }
    }

    void AppendListed(const CallbackList& other) {
        for (const Entry& entry : other.entries) {
            if (entry.removedAt == listed) {
                Append(entry.item);
            }
        }
    }

    std::vector<Entry> entries;
    // Removals made during deliveries so far; stamps tell which came after a delivery began.
    std::uint64_t removals = 0;
    std::size_t deliveries = 0;
    Delivery* innermost = nullptr;
    // Entries marked removed and not yet swept out.
    std::size_t marked = 0;
};

}  // namespace engine
