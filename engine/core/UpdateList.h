// The live components in the order they came alive, one list per frame hook: the
// frame's start, update and after-update passes each walk only the components whose
// class has that hook, and the start list only those not started yet. Lifecycle adds
// and removes entries; the engine walks the lists and compacts them once a frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/base/HandleList.h"
#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Ref.h"

namespace engine {

class UpdateList {
    struct Entry {
        Ref<Component> component;
        std::uint32_t slot;
    };
    using Entries = HandleList<Entry>;

  public:
    /// Open while the frame's passes walk the lists: what comes alive meanwhile waits for the
    /// next frame, so none gets an update before its OnStart.
    class [[nodiscard]] Pass {
      public:
        explicit Pass(std::array<Entries, frameHookCount>& lists)
            : start(lists[0]), update(lists[1]), afterUpdate(lists[2]) {}

      private:
        friend class UpdateList;
        const Entries::Pass& Of(FrameHook hook) const {
            switch (hook) {
                case FrameHook::Start:
                    return start;
                case FrameHook::Update:
                    return update;
                case FrameHook::AfterUpdate:
                    return afterUpdate;
            }
            return start;
        }

        Entries::Pass start;
        Entries::Pass update;
        Entries::Pass afterUpdate;
    };

    /// Components listed for `hook`, holes left by removals included.
    std::size_t Size(FrameHook hook) const { return List(hook).Size(); }

    /// Lists a component that has just come alive for each hook its class has; for the start
    /// only while it has not started.
    void Add(Component& component);
    void Remove(Component& component);
    /// Drops the entries left empty by removals since the last compaction, and any component
    /// no longer live.
    void Compact();

    /// A pass over the components listed now.
    Pass Open() { return Pass(lists); }

    /// Runs `call` on the live components among those `pass` covers for `hook`. A start call
    /// takes the component off the start list.
    template <class Call>
    void ForEachLive(const Pass& pass, FrameHook hook, Call&& call) {
        Entries& entries = List(hook);
        entries.ForEach(pass.Of(hook), [&](std::size_t at) {
            Component* component = entries[at].component.Get();
            if (component && component->IsActiveAndEnabled()) {
                call(*component);
            }
            if (hook == FrameHook::Start) {
                entries.End(at);
            }
        });
    }

  private:
    Entries& List(FrameHook hook) { return lists[static_cast<std::size_t>(hook)]; }
    const Entries& List(FrameHook hook) const { return lists[static_cast<std::size_t>(hook)]; }

    std::array<Entries, frameHookCount> lists;
};

}  // namespace engine
