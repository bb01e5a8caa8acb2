// The hit test over the listed targets: each target whose rectangle holds the point is
// checked against the canvases and groups above it, and the hits are ranked by drawing
// order, which is worked out only for them.
#include "engine/ui/HitTargets.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

/// Enough for the UI of a game; more only grows the lists once.
constexpr std::size_t listedTargets = 256;

std::size_t Depth(const SceneObject& object) {
    std::size_t depth = 0;
    for (const SceneObject* parent = object.GetParent(); parent; parent = parent->GetParent()) {
        ++depth;
    }
    return depth;
}

std::size_t SceneIndex(const SceneManager& scenes, const Scene* scene) {
    for (std::size_t i = 0; i < scenes.LoadedCount(); ++i) {
        if (&scenes.GetLoaded(i) == scene) {
            return i;
        }
    }
    return scenes.LoadedCount();
}

/// Whether `a` comes after `b` in a walk of the loaded scenes in load order, each depth
/// first, parents before children: the order in which they draw.
bool WalkedAfter(const SceneManager& scenes, const SceneObject& a, const SceneObject& b) {
    if (a.GetScene() != b.GetScene()) {
        return SceneIndex(scenes, a.GetScene()) > SceneIndex(scenes, b.GetScene());
    }
    const SceneObject* upA = &a;
    const SceneObject* upB = &b;
    std::size_t depthA = Depth(a);
    std::size_t depthB = Depth(b);
    for (; depthA > depthB; --depthA) {
        upA = upA->GetParent();
    }
    for (; depthB > depthA; --depthB) {
        upB = upB->GetParent();
    }
    if (upA == upB) {
        // One holds the other: the child draws over its ancestor.
        return &a != upA;
    }
    while (upA->GetParent() != upB->GetParent()) {
        upA = upA->GetParent();
        upB = upB->GetParent();
    }
    // Siblings under a common parent, or roots of the scene: whichever is met first is earlier.
    const SceneObject* parent = upA->GetParent();
    const Scene* scene = a.GetScene();
    const std::size_t count = parent ? parent->ChildCount() : (scene ? scene->RootCount() : 0);
    for (std::size_t i = 0; i < count; ++i) {
        const SceneObject* sibling = parent ? &parent->GetChild(i) : &scene->GetRoot(i);
        if (sibling == upA) {
            return false;
        }
        if (sibling == upB) {
            return true;
        }
    }
    return false;
}

}  // namespace

HitTargets::HitTargets() {
    targets.reserve(listedTargets);
}

bool HitTargets::HasCanvas(const SceneObject& object) const {
    return std::any_of(canvases.begin(), canvases.end(),
                       [&](const Canvas* canvas) { return &canvas->GetObject() == &object; });
}

bool HitTargets::StopsRaycasts(const SceneObject& object) const {
    return std::any_of(groups.begin(), groups.end(), [&](const CanvasGroup* group) {
        return !group->BlocksRaycasts() && &group->GetObject() == &object;
    });
}

const Canvas* HitTargets::CanvasCatching(const SceneObject& object) const {
    const SceneObject* outermost = nullptr;
    for (const SceneObject* current = &object; current; current = current->GetParent()) {
        if (StopsRaycasts(*current)) {
            return nullptr;
        }
        if (HasCanvas(*current)) {
            outermost = current;
        }
    }
    if (!outermost) {
        return nullptr;
    }
    const auto canvas = std::find_if(canvases.begin(), canvases.end(), [&](const Canvas* listed) {
        return &listed->GetObject() == outermost;
    });
    return *canvas;
}

SceneObject* HitTargets::Raycast(glm::vec2 point, const SceneManager& scenes) const {
    SceneObject* best = nullptr;
    int bestOrder = 0;
    for (const Graphic* target : targets) {
        SceneObject& object = target->GetObject();
        const RectTransform* rect = target->Rectangle();
        if (object.IsDestroyed() || !rect || !rect->ScreenRect().Contains(point)) {
            continue;
        }
        const Canvas* canvas = CanvasCatching(object);
        if (!canvas || &object == best) {
            continue;
        }
        const int order = canvas->SortOrder();
        if (!best || order > bestOrder ||
            (order == bestOrder && WalkedAfter(scenes, object, *best))) {
            best = &object;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace engine
