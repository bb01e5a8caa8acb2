// The slot table behind Tracked handles: a slot is reused after its object is
// freed, with a new generation, so old handles never reach the new object.
#include "engine/core/Tracked.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Tracked* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

struct SlotTable {
    // Slot 0 is never handed out, so a default Handle never resolves.
    std::vector<Slot> slots{Slot{}};
    std::uint32_t freeHead = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Tracked::Tracked() {
    SlotTable& table = Table();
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
    SlotTable& table = Table();
    table.slots[handle.index].nextFree = table.freeHead;
    table.freeHead = handle.index;
}

bool Tracked::IsAlive() const {
    return Resolve(handle) == this;
}

Tracked* Tracked::Resolve(Handle handle) {
    const SlotTable& table = Table();
    if (handle.index == 0 || handle.index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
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
