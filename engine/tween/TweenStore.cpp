// Adding, finding, ending and compacting tween records.
#include "engine/tween/TweenStore.h"

#include <algorithm>

namespace engine {

void TweenStore::ExtraPool::Reserve(std::size_t capacity) {
    while (blocks.size() * blockSize < capacity) {
        blocks.push_back(std::make_unique<TweenExtra[]>(blockSize));
    }
    released.reserve(capacity);
}

std::uint32_t TweenStore::ExtraPool::Acquire() {
    if (!released.empty()) {
        const std::uint32_t index = released.back();
        released.pop_back();
        return index;
    }
    Reserve(made + 1);
    return made++;
}

void TweenStore::ExtraPool::Release(std::uint32_t index) {
    (*this)[index] = TweenExtra{};
    released.push_back(index);
}

TweenStore::TweenStore(std::size_t capacity) {
    records.reserve(capacity);
    slots.Reserve(capacity);
    extras.Reserve(capacity);
}

std::size_t TweenStore::Add(TweenKind kind, double duration) {
    const std::size_t index = records.size();
    const std::uint32_t slot = slots.Acquire(static_cast<std::uint32_t>(index)).index;
    TweenRecord& record = records.emplace_back();
    record.extra = extras.Acquire();
    record.duration = duration;
    record.slot = slot;
    record.kind = kind;
    ++liveCount;
    return index;
}

SlotTable::Id TweenStore::IdOf(std::size_t index) const {
    const std::uint32_t slot = records[index].slot;
    return {slot, slots.Generation(slot)};
}

std::size_t TweenStore::Find(SlotTable::Id id) const {
    const std::uint32_t index = slots.Find(id.index, id.generation);
    return index == SlotTable::none ? none : index;
}

std::size_t TweenStore::Root(std::size_t index) const {
    while (records[index].placed) {
        const std::uint32_t parent = Extra(index).parent;
        const std::size_t up = slots.EntryAt(parent);
        // A killed tween may outlive its sequence, whose slot may be someone else's now.
        if (up >= records.size() || records[up].slot != parent) {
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
    TweenRecord& record = records[index];
    if (!record.Alive()) {
        return;
    }
    slots.Release(record.slot);
    record.slot = SlotTable::none;
    --liveCount;
    ++holes;
    for (const SequenceTimeline::Item& item : Extra(index).timeline.Items()) {
        const std::size_t child = Find(item.tween);
        if (child != none) {
            End(child);
        }
    }
}

void TweenStore::Compact() {
    if (holes == 0) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].Alive()) {
            extras.Release(records[i].extra);
            continue;
        }
        if (kept != i) {
            records[kept] = records[i];
        }
        slots.Move(records[kept].slot, static_cast<std::uint32_t>(kept));
        ++kept;
    }
    records.resize(kept);
    holes = 0;
}

}  // namespace engine
