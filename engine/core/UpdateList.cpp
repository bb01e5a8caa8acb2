// Adding to the update list at its end, removing by leaving a hole, and closing the
// holes in one pass.
#include "engine/core/UpdateList.h"

namespace engine {

void UpdateList::Add(Component& component) {
    component.updateHandle = entries.Acquire(Entry{Ref<Component>(&component), 0});
}

void UpdateList::Remove(Component& component) {
    const std::size_t at = entries.Find(component.updateHandle);
    if (at != Entries::none) {
        entries.End(at);
    }
}

void UpdateList::Compact() {
    if (!entries.HasHoles()) {
        return;
    }
    // What no walk would call goes too: destroyed components, and any no longer live.
    for (std::size_t at = 0; at < entries.Size(); ++at) {
        const Component* component = entries[at].component.Get();
        if (!component || !component->IsActiveAndEnabled()) {
            entries.End(at);
        }
    }
    entries.Compact();
}

}  // namespace engine
