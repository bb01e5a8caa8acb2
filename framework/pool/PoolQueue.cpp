// The ring buffer behind a pool's queue.
#include "framework/pool/PoolQueue.h"

#include <algorithm>
#include <utility>

#include "framework/pool/PoolElement.h"

namespace VX::Managers::Pool {

// Keeps waiting copies in a ring: head marks the oldest, and the slots in use run on from it,
// wrapping past the end of the buffer. Push enlarges a full buffer before it writes, and Pop
// empties a slot before head moves on.
void PoolQueue::Reserve(std::size_t capacity) {
    if (capacity > slots.size()) {
        Grow(capacity);
    }
}

void PoolQueue::Push(PoolElement& element) {
    if (count == slots.size()) {
        Grow(std::max<std::size_t>(4, slots.size() * 2));
    }
    // With 4 slots, head 3 and count 2, index 5 wraps to slot 1.
    slots[Wrap(head + count)] = &element;
    ++count;
}

PoolElement* PoolQueue::Pop() {
    while (count > 0) {
        PoolElement* element = slots[head].Get();
        slots[head].Reset();
        head = Wrap(head + 1);
        --count;
        if (element) {
            return element;
        }
    }
    return nullptr;
}

std::size_t PoolQueue::LiveCount() const {
    std::size_t live = 0;
    for (std::size_t i = 0; i < count; ++i) {
        live += slots[Wrap(head + i)] ? 1 : 0;
    }
    return live;
}

void PoolQueue::Grow(std::size_t capacity) {
    std::vector<engine::Ref<PoolElement>> grown(capacity);
    // Unrolls the ring so the oldest copy lands in slot 0.
    for (std::size_t i = 0; i < count; ++i) {
        grown[i] = slots[Wrap(head + i)];
    }
    slots = std::move(grown);
    head = 0;
}

}  // namespace VX::Managers::Pool
