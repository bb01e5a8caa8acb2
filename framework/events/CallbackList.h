// An ordered list of callbacks that can be changed while it is being delivered:
// each delivery calls the items listed when it started, without copying the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace VX::Managers::Events {

/// While a delivery runs, a removal leaves the item in place marked with its removal stamp and
/// appends go to the end, so every running delivery still finds its items at the positions it
/// started with; marked items are swept out when the outermost delivery ends.
template <class T>
class CallbackList {
  public:
    CallbackList() = default;
    CallbackList(const CallbackList& other) { AppendListed(other); }
    /// Replaces the items; deliveries in progress keep calling the old ones.
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            RemoveIf([](const T&) { return true; });
            AppendListed(other);
        }
        return *this;
    }
    ~CallbackList() = default;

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

    /// Calls `call` with each item listed now, in order, including items removed before `call`
    /// reaches them and none appended meanwhile. `call` may change this list, and may deliver it
    /// again; the item reference it gets is valid only until it changes the list. An exception
    /// from `call` ends the delivery.
    template <class Call>
    void Deliver(Call call) {
        const std::size_t count = entries.size();
        if (count == 0) {
            return;
        }
        const std::uint64_t startedAfter = removals;
        const Delivery delivery(*this);
        for (std::size_t index = 0; index < count; ++index) {
            // Indexed afresh each time: the previous call may have moved the storage.
            const Entry& entry = entries[index];
            if (entry.removedAt > startedAfter) {
                call(entry.item);
            }
        }
    }

  private:
    static constexpr std::uint64_t listed = std::numeric_limits<std::uint64_t>::max();

    struct Entry {
        T item;
        // `listed`, or the removal count that marked the item removed.
        std::uint64_t removedAt;
    };

    class Delivery {
      public:
        explicit Delivery(CallbackList& list) : list(list) { ++list.deliveries; }
        ~Delivery() {
            if (--list.deliveries == 0 && list.marked > 0) {
                std::erase_if(list.entries,
                              [](const Entry& entry) { return entry.removedAt != listed; });
                list.marked = 0;
            }
        }
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;

      private:
        CallbackList& list;
    };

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
    // Removals made during deliveries so far; a delivery calls items removed after it started.
    std::uint64_t removals = 0;
    std::size_t deliveries = 0;
    // Entries marked removed and not yet swept out.
    std::size_t marked = 0;
};

}  // namespace VX::Managers::Events
