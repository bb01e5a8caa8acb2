// Adding, finding, ending and compacting tween records.
#include "engine/tween/TweenStore.h"

namespace engine {

// Rounds up to whole blocks of 64, so a capacity of 65 makes two blocks and room for 128 extras.
void TweenStore::ExtraPool::Reserve(std::size_t capacity) {
    while (blocks.size() * blockSize < capacity) {
        blocks.push_back(std::make_unique<TweenExtra[]>(blockSize));
    }
    // The free list gets room for each index handed out so far, so Release can push without
    // allocating.
    released.reserve(capacity);
}

std::uint32_t TweenStore::ExtraPool::Acquire() {
    if (!released.empty()) {
        const std::uint32_t index = released.back();
        released.pop_back();
        return index;
    }
    // When made reaches 64 this adds a second block; only the block pointers may move, never the
    // extras themselves.
    Reserve(made + 1);
    return made++;
}

// Overwriting with a fresh extra destroys the held callbacks now, and lets Acquire hand the index
// out again without resetting it.
void TweenStore::ExtraPool::Release(std::uint32_t index) {
    (*this)[index] = TweenExtra{};
    released.push_back(index);
}

TweenStore::TweenStore(std::size_t capacity) {
    records.Reserve(capacity);
    extras.Reserve(capacity);
}

std::size_t TweenStore::Add(TweenKind kind, double duration) {
    TweenRecord record;
    record.extra = extras.Acquire();
    record.duration = duration;
    record.kind = kind;
    records.Acquire(record);
    return records.Size() - 1;
}

std::size_t TweenStore::Root(std::size_t index) const {
    while (records[index].placed) {
        // The parent is kept as a slot, not a position, because compaction shifts positions.
        const std::uint32_t parent = Extra(index).parent;
        const std::size_t up = records.PositionOfSlot(parent);
        // A killed tween may outlive its sequence, whose slot may be someone else's now.
        if (up >= records.Size() || records[up].slot != parent) {
            break;
        }
        index = up;
    }
    return index;
}

Handle TweenStore::LinkOf(std::size_t index) const {
    return records[index].ownLink ? Extra(index).link : records[index].target;
}

void TweenStore::End(std::size_t index) {
    // False for a tween already ended, which stops the recursion below from repeating its work.
    if (!records.End(index)) {
        return;
    }
    for (const SequenceTimeline::Item& item : Extra(index).timeline.Items()) {
        const std::size_t child = Find(item.tween);
        if (child != none) {
            End(child);
        }
    }
}

void TweenStore::Compact() {
    if (!records.HasHoles() || records.InPass()) {
        return;
    }
    // Extras go back first, because Compact drops the records that hold their indices.
    for (std::size_t index = 0; index < records.Size(); ++index) {
        if (!records.IsLive(index)) {
            extras.Release(records[index].extra);
        }
    }
    records.Compact();
}

}  // namespace engine
