// The live components in the order they came alive: the frame's start, update and
// after-update passes walk it. Lifecycle adds and removes entries; the engine walks
// it and compacts it once a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/base/HandleList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class UpdateList {
    struct Entry {
        Ref<Component> component;
        std::uint32_t slot;
    };
    using Entries = HandleList<Entry>;

  public:
    /// Open while the frame's passes walk the list: what comes alive meanwhile waits for the
    /// next frame, so none gets an update before its OnStart.
    using Pass = Entries::Pass;

    std::size_t Size() const { return entries.Size(); }

    void Add(Component& component);
    void Remove(Component& component);
    /// Drops the entries left empty by removals since the last compaction, and any component
    /// no longer live.
    void Compact();

    /// A pass over the components listed now.
    Pass Open() { return Pass(entries); }

    /// Runs `call` on the live components among those `pass` covers.
    template <class Call>
    void ForEachLive(const Pass& pass, Call&& call) {
        entries.ForEach(pass, [&](std::size_t at) {
            Component* component = entries[at].component.Get();
            if (component && component->IsActiveAndEnabled()) {
                call(*component);
            }
        });
    }

  private:
    Entries entries;
};

}  // namespace engine
