// The live components in the order they came alive: the frame's start, update and
// after-update passes walk it. Lifecycle adds and removes entries; the engine walks
// it and compacts it once a frame.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class UpdateList {
  public:
    std::size_t Size() const { return updateList.size(); }

    void Add(Component& component);
    void Remove(Component& component);
    /// Drops the entries left empty by removals since the last compaction.
    void Compact();

    /// Runs `pass` on the live components among the first `count` of the list.
    template <class Pass>
    void ForEachLive(std::size_t count, Pass&& pass) {
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = updateList[i].Get();
            if (component && component->IsActiveAndEnabled()) {
                pass(*component);
            }
        }
    }

  private:
    std::vector<Ref<Component>> updateList;
    bool updateListHasHoles = false;
};

}  // namespace engine
