// The slot table behind Tracked handles: a slot is reused after its object is
// freed, with a new generation, so old handles never reach the new object.
#include "engine/base/Tracked.h"

namespace engine {
namespace {

using Slot = detail::TrackedSlot;

detail::TrackedSlotTable& Table() {
    return detail::trackedSlots;
}

}  // namespace

Tracked::Tracked() {
    detail::TrackedSlotTable& table = Table();
    std::uint32_t index = table.freeHead;
    if (index != 0) {
        table.freeHead = table.slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    }
    Slot& slot = table.slots[index];
    slot.object = this;
    handle = Handle{index, slot.generation};
}

Tracked::~Tracked() {
    Invalidate();
    detail::TrackedSlotTable& table = Table();
    table.slots[handle.index].nextFree = table.freeHead;
    table.freeHead = handle.index;
}

bool Tracked::IsAlive() const {
    return Resolve(handle) == this;
}

void Tracked::Invalidate() {
    Slot& slot = Table().slots[handle.index];
    if (slot.generation == handle.generation) {
        slot.object = nullptr;
        // Skip zero on wrap-around so a stale handle can never match a fresh slot.
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    }
}

}  // namespace engine
