// Generation-checked slots behind weak handles to the entries of a packed list: a
// slot names its entry's current index, and its generation changes when the entry
// ends, so a handle to a reused slot is detected instead of followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SlotTable {
  public:
    /// No slot, and no entry.
    static constexpr std::uint32_t none = UINT32_MAX;

    struct Id {
        std::uint32_t index;
        /// Zero never names a slot.
        std::uint32_t generation;
    };

    void Reserve(std::size_t count) { slots.reserve(count); }

    /// A slot naming `entry`.
    Id Acquire(std::uint32_t entry) {
        std::uint32_t index = freeSlot;
        if (index != none) {
            freeSlot = slots[index].nextFree;
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].entry = entry;
        return {index, slots[index].generation};
    }

    /// The entry a handle names, or none when the handle is empty or its slot has ended.
    std::uint32_t Find(std::uint32_t index, std::uint32_t generation) const {
        return generation != 0 && index < slots.size() && slots[index].generation == generation
                   ? slots[index].entry
                   : none;
    }

    /// The generation a handle to the slot must carry now.
    std::uint32_t Generation(std::uint32_t index) const { return slots[index].generation; }
    /// The entry the slot names or last named, unchecked.
    std::uint32_t EntryAt(std::uint32_t index) const { return slots[index].entry; }

    /// The slot's entry moved to `entry`, as when the list is compacted.
    void Move(std::uint32_t index, std::uint32_t entry) { slots[index].entry = entry; }

    /// Ends the slot: handles naming it read as ended from now on.
    void Release(std::uint32_t index) {
        Slot& slot = slots[index];
        // Skip zero on wrap-around: it never names a slot.
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        slot.nextFree = freeSlot;
        freeSlot = index;
    }

  private:
    struct Slot {
        std::uint32_t generation = 1;
        std::uint32_t entry = 0;
        std::uint32_t nextFree = 0;
    };

    std::vector<Slot> slots;
    std::uint32_t freeSlot = none;
};

}  // namespace engine
