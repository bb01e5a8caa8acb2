// The live viewpoints of every engine, newest last; the list is short (one per area).
#include "engine/render/Viewpoint.h"

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
namespace {

std::vector<Ref<Viewpoint>>& LiveViewpoints() {
    static std::vector<Ref<Viewpoint>> live;
    return live;
}

}  // namespace

Viewpoint* Viewpoint::Current(Services& services) {
    const auto& live = LiveViewpoints();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        Viewpoint* viewpoint = it->Get();
        if (viewpoint && &viewpoint->GetServices() == &services) {
            return viewpoint;
        }
    }
    return nullptr;
}

void Viewpoint::OnEnable() {
    LiveViewpoints().emplace_back(this);
}

void Viewpoint::OnDisable() {
    std::erase(LiveViewpoints(), Ref<Viewpoint>(this));
}

}  // namespace engine
