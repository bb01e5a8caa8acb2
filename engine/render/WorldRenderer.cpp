// The drawables are gathered by a walk of the loaded scenes, so the order of equal
// depths is the hierarchy's, and sorted by an index-breaking comparison instead of a
// stable sort, which would allocate.
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RunGuarded.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {

void WorldRenderer::Draw(Services& services, Painter& painter) {
    // Gather has to come first: it fills the sorted entries and the view and rewinds next, which
    // DrawSlowLayer and DrawRest then advance in turn.
    Gather(services, painter.Size());
    DrawRest(painter);
}

void WorldRenderer::Gather(Services& services, glm::ivec2 size) {
    entries.clear();
    next = 0;
    const Camera* camera = Camera::Main(services);
    if (!camera) {
        // With no camera both the entries and the view are empty, so the later passes draw nothing
        // and never reach the view.
        view.reset();
        return;
    }
    view.emplace(*camera, glm::vec2(size));
    services.scenes.VisitLoaded(false, [this](SceneObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* drawable = dynamic_cast<WorldDrawable*>(&object.GetComponentAt(i));
            if (drawable && drawable->IsActiveAndEnabled()) {
                // A floor at depth 10 with a bias of 5 sorts as 15, and so is drawn before an
                // object at 12.
                const float depth =
                    view->Depth(object.GetTransform().Position()) + drawable->depthBias;
                entries.push_back({depth, entries.size(), Ref<WorldDrawable>(drawable)});
            }
        }
        return true;
    });
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
}

void WorldRenderer::DrawSlowLayer(Painter& painter) {
    for (; next < entries.size(); ++next) {
        const WorldDrawable* drawable = entries[next].drawable.Get();
        // The layer ends at the first drawable that changes quickly, even if slow ones follow,
        // since drawing those early would break the depth order. For slow, slow, quick, slow it
        // draws two and leaves next at 2. A reference that has gone does not end it; DrawEntry
        // skips it.
        if (drawable && !drawable->ChangesSlowly()) {
            break;
        }
        DrawEntry(entries[next], painter);
    }
}

void WorldRenderer::DrawRest(Painter& painter) {
    // Goes on from wherever next stands, so nothing already drawn in the slow layer is painted
    // twice.
    for (; next < entries.size(); ++next) {
        DrawEntry(entries[next], painter);
    }
}

void WorldRenderer::DrawEntry(const Entry& entry, Painter& painter) {
    // A Draw that took another drawable out of the world must not leave it dangling.
    WorldDrawable* drawable = entry.drawable.Get();
    // Checked again here because an earlier Draw in the same frame may have disabled this one
    // since Gather.
    if (!drawable || !drawable->IsActiveAndEnabled()) {
        return;
    }
    RunGuarded(
        [&](const Thrown& thrown) {
            // A drawable that keeps throwing is still tried each frame, but its message is built
            // only for the first failure.
            return ReportedBefore(*drawable)
                       ? std::string()
                       : drawable->Description() + " Draw: " + std::string(thrown.reason);
        },
        [&] { drawable->Draw(painter, *view); });
}

// Asking also records: the first call for a drawable adds it and returns false, later ones return
// true. References to drawables that have gone are dropped first, so the list does not grow with
// them.
bool WorldRenderer::ReportedBefore(WorldDrawable& drawable) {
    std::erase_if(failed, [](const Ref<WorldDrawable>& ref) { return !ref; });
    const Ref<WorldDrawable> ref(drawable);
    if (std::find(failed.begin(), failed.end(), ref) != failed.end()) {
        return true;
    }
    failed.push_back(ref);
    return false;
}

}  // namespace engine
