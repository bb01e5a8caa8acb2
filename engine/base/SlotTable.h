// Generation-checked slots behind weak handles: a slot holds one value (an object, or an
// entry's index in a packed list), and its generation changes when the value ends, so a
// handle to a reused slot is detected instead of followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A weak handle's value: a slot, and the generation the slot had when the handle was made.
struct SlotId {
    std::uint32_t index = 0;
    /// Zero never names a slot: a default SlotId names nothing.
    std::uint32_t generation = 0;

    bool operator==(const SlotId&) const = default;
};

template <class Value>
class SlotTable {
  public:
    /// No slot.
    static constexpr std::uint32_t none = UINT32_MAX;

    /// New slots start at `firstGeneration` (never zero), so that tests can start near the wrap.
    explicit SlotTable(std::uint32_t firstGeneration = 1)
        : firstGeneration(firstGeneration == 0 ? 1 : firstGeneration) {}

    void Reserve(std::size_t count) { slots.reserve(count); }

    /// A slot holding `value`.
    SlotId Acquire(Value value) {
        std::uint32_t index = freeSlot;
        if (index != none) {
            freeSlot = slots[index].nextFree;
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back(Slot{Value{}, firstGeneration, none});
        }
        slots[index].value = value;
        return {index, slots[index].generation};
    }

    /// The value `id` names, or `orElse` when its slot has ended since, or never was. A slot's
    /// generation is never zero, so a default id never matches and needs no test of its own.
    Value Find(SlotId id, Value orElse) const {
        // Handles are mostly read while their target lives: that case goes straight through.
        if (id.index < slots.size() && slots[id.index].generation == id.generation) [[likely]] {
            return slots[id.index].value;
        }
        return orElse;
    }

    /// Slots made so far, ended ones included: the indices run from 0 to Size() - 1.
    std::size_t Size() const { return slots.size(); }
    /// The id a handle to the slot must carry now.
    SlotId IdOf(std::uint32_t index) const { return {index, slots[index].generation}; }
    /// The value the slot holds or last held, unchecked.
    Value ValueAt(std::uint32_t index) const { return slots[index].value; }
    /// Replaces the slot's value, as when a list moves the entry the slot names.
    void Set(std::uint32_t index, Value value) { slots[index].value = value; }

    /// Handles to the slot read as ended from now on; the slot itself is not reused until
    /// Free, so that an object may outlive its handles.
    void Invalidate(std::uint32_t index) {
        Slot& slot = slots[index];
        // Skip zero on wrap-around: it never names a slot.
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    }
    /// Lets Acquire reuse the slot; the caller has invalidated it.
    void Free(std::uint32_t index) {
        slots[index].nextFree = freeSlot;
        freeSlot = index;
    }
    /// Invalidate, then Free.
    void Release(std::uint32_t index) {
        Invalidate(index);
        Free(index);
    }

  private:
    struct Slot {
        Value value;
        std::uint32_t generation;
        std::uint32_t nextFree;
    };

    std::vector<Slot> slots;
    std::uint32_t freeSlot = none;
    std::uint32_t firstGeneration;
};

}  // namespace engine
