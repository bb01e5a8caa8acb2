// The viewpoints enabled so far, newest last; the list is short (one per area).
#include "engine/render/Viewpoint.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

// Kept per engine, so tests that run several engines do not see each other's views.
std::vector<std::pair<const Engine*, Ref<Viewpoint>>>& Enabled() {
    static std::vector<std::pair<const Engine*, Ref<Viewpoint>>> enabled;
    return enabled;
}

}  // namespace

Viewpoint* Viewpoint::Current(Engine& engine) {
    auto& enabled = Enabled();
    std::erase_if(enabled, [](const auto& entry) { return !entry.second; });
    for (auto it = enabled.rbegin(); it != enabled.rend(); ++it) {
        if (it->first == &engine) {
            return it->second.Get();
        }
    }
    return nullptr;
}

void Viewpoint::OnEnable() {
    Enabled().emplace_back(&GetEngine(), Ref<Viewpoint>(this));
}

void Viewpoint::OnDisable() {
    std::erase_if(Enabled(), [this](const auto& entry) { return entry.second == this; });
}

}  // namespace engine
