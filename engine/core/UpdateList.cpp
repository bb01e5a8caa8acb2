// Adding to the hook lists at their ends, removing by leaving holes, and closing the
// holes in one pass per list.
#include "engine/core/UpdateList.h"

namespace engine {

void UpdateList::Add(Component& component) {
    for (std::size_t i = 0; i < frameHookCount; ++i) {
        const auto hook = static_cast<FrameHook>(i);
        const bool wanted = (component.frameHooks & HookBit(hook)) != 0 &&
                            (hook != FrameHook::Start || !component.started);
        component.hookHandles[i] =
            wanted ? lists[i].Acquire(Entry{Ref<Component>(&component), 0}) : Handle{};
    }
}

void UpdateList::Remove(Component& component) {
    for (std::size_t i = 0; i < frameHookCount; ++i) {
        const std::size_t at = lists[i].Find(component.hookHandles[i]);
        if (at != Entries::none) {
            lists[i].End(at);
        }
    }
}

void UpdateList::Compact() {
    for (Entries& entries : lists) {
        if (!entries.HasHoles()) {
            continue;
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
}

}  // namespace engine
