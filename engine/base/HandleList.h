// HandleList: entries packed in the order they were added, each named by a generation-checked
// handle. An ended entry stays where it is, as a hole, until compaction squeezes it out, and
// compaction waits while a pass is open, so positions held across callbacks stay valid.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/SlotTable.h"

namespace engine {

/// An entry keeps the slot that names it in `slot` (HandleList's `ended` once it has ended),
/// so the list needs no storage beside the entries and a pass reads one array.
template <class T>
concept HandleListEntry = std::movable<T> && requires(T& entry) {
    { entry.slot } -> std::same_as<std::uint32_t&>;
};

template <HandleListEntry T>
class HandleList {
  public:
    /// No position.
    static constexpr std::size_t none = SIZE_MAX;
    /// The `slot` of an entry that has ended.
    static constexpr std::uint32_t ended = SlotTable<std::uint32_t>::none;

    /// Open while it lives. Compaction waits until the outermost pass has closed, and the pass
    /// covers the entries there when it opened: those added during it wait for the next pass.
    class [[nodiscard]] Pass {
      public:
        explicit Pass(HandleList& list) : list(list), count(list.entries.size()) { ++list.passes; }
        ~Pass() {
            if (--list.passes == 0 && list.compactionWaiting) {
                list.compactionWaiting = false;
                list.Compact();
            }
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        /// How many entries, from the first, the pass covers.
        std::size_t Count() const { return count; }

      private:
        HandleList& list;
        std::size_t count;
    };

    HandleList() = default;
    HandleList(const HandleList&) = delete;
    HandleList& operator=(const HandleList&) = delete;

    void Reserve(std::size_t count) {
        entries.reserve(count);
        slots.Reserve(count);
    }

    /// Appends `entry`, live, and returns the handle that names it.
    SlotId Acquire(T entry) {
        const SlotId id = slots.Acquire(static_cast<std::uint32_t>(entries.size()));
        entry.slot = id.index;
        entries.push_back(std::move(entry));
        ++liveCount;
        return id;
    }

    /// The position of the live entry `id` names, or none once it has ended.
    std::size_t Find(SlotId id) const {
        const std::uint32_t at = slots.Find(id, ended);
        return at == ended ? none : at;
    }
    /// The handle of the live entry at `at`.
    SlotId HandleAt(std::size_t at) const { return slots.IdOf(entries[at].slot); }
    /// The position the slot's entry has or last had, unchecked: an ended entry's slot may name
    /// another entry by now.
    std::size_t PositionOfSlot(std::uint32_t slot) const { return slots.ValueAt(slot); }

    T& operator[](std::size_t at) { return entries[at]; }
    const T& operator[](std::size_t at) const { return entries[at]; }
    bool IsLive(std::size_t at) const { return entries[at].slot != ended; }
    /// Entries and holes: positions run from 0 to Size() - 1.
    std::size_t Size() const { return entries.size(); }
    /// Live entries.
    std::size_t Count() const { return liveCount; }
    bool HasHoles() const { return holes > 0; }
    bool InPass() const { return passes > 0; }

    /// Ends the entry at `at`: handles to it read as ended from now on, and it becomes a hole
    /// that keeps its contents until compaction. False, doing nothing, when it has ended before.
    bool End(std::size_t at) {
        T& entry = entries[at];
        if (entry.slot == ended) {
            return false;
        }
        slots.Release(entry.slot);
        entry.slot = ended;
        --liveCount;
        ++holes;
        return true;
    }

    /// Removes the holes, keeping the order of what stays. During a pass it waits until the
    /// outermost pass has closed, since whoever opened it holds positions.
    void Compact() {
        if (holes == 0) {
            return;
        }
        if (passes > 0) {
            compactionWaiting = true;
            return;
        }
        std::size_t kept = 0;
        for (std::size_t at = 0; at < entries.size(); ++at) {
            if (entries[at].slot == ended) {
                continue;
            }
            if (kept != at) {
                entries[kept] = std::move(entries[at]);
            }
            slots.Set(entries[kept].slot, static_cast<std::uint32_t>(kept));
            ++kept;
        }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
        holes = 0;
    }

    /// Calls `visit(position)` for each entry the pass covers, in order, that is live when the
    /// pass reaches it: an entry ended before its turn is skipped, one ended during its own
    /// visit stays readable until the visit returns. `visit` may add and end entries; adding
    /// may move them, so it reads them by position, afresh after anything that may add.
    template <class Visit>
    void ForEach(const Pass& pass, Visit&& visit) {
        for (std::size_t at = 0; at < pass.Count(); ++at) {
            if (entries[at].slot != ended) {
                visit(at);
            }
        }
    }
    /// ForEach over a pass of its own.
    template <class Visit>
    void ForEach(Visit&& visit) {
        const Pass pass(*this);
        ForEach(pass, std::forward<Visit>(visit));
    }

  private:
    std::vector<T> entries;
    SlotTable<std::uint32_t> slots;
    std::size_t liveCount = 0;
    std::size_t holes = 0;
    int passes = 0;
    bool compactionWaiting = false;
};

}  // namespace engine
