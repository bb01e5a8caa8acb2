// Adding to the update list at its end, removing by leaving a hole, and closing the
// holes in one pass.
#include "engine/core/UpdateList.h"

namespace engine {

void UpdateList::Add(Component& component) {
    component.updateSlot = updateList.size();
    updateList.emplace_back(&component);
}

void UpdateList::Remove(Component& component) {
    if (component.updateSlot < updateList.size() &&
        updateList[component.updateSlot].GetHandle() == component.GetHandle()) {
        updateList[component.updateSlot].Reset();
        updateListHasHoles = true;
    }
}

void UpdateList::Compact() {
    if (!updateListHasHoles) {
        return;
    }
    updateListHasHoles = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        Component* component = updateList[i].Get();
        if (component && component->IsActiveAndEnabled()) {
            component->updateSlot = kept;
            updateList[kept++] = updateList[i];
        }
    }
    updateList.resize(kept);
}

}  // namespace engine
