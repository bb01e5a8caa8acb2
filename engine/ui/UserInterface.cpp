// Hit testing the UI trees of the loaded scenes and finding visible elements by name.
#include "engine/ui/UserInterface.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SceneObject* UserInterface::Raycast(glm::vec2 point) {
    Hit best;
    scenes.ForEachLoadedRoot(
        [&](SceneObject& root) { RaycastSubtree(root, nullptr, point, best); });
    return best.object;
}

void UserInterface::RaycastSubtree(SceneObject& object, const Canvas* canvas, glm::vec2 point,
                                   Hit& best) {
    if (object.IsDestroyed() || !object.IsActiveSelf()) {
        return;
    }
    bool hit = false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (!component.IsActiveAndEnabled()) {
            continue;
        }
        if (const auto* group = dynamic_cast<const CanvasGroup*>(&component)) {
            if (!group->BlocksRaycasts()) {
                return;
            }
        } else if (const auto* found = dynamic_cast<const Canvas*>(&component)) {
            canvas = canvas ? canvas : found;
        } else if (const auto* graphic = dynamic_cast<const Graphic*>(&component)) {
            hit = hit || graphic->RaycastTarget();
        }
    }
    if (hit && canvas) {
        const auto* rect = object.GetComponent<RectTransform>();
        // Visited in drawing order, so an equal sort order drawn later wins.
        if (rect && rect->ScreenRect().Contains(point) &&
            (!best.object || canvas->SortOrder() >= best.sortOrder)) {
            best = {&object, canvas->SortOrder()};
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        RaycastSubtree(object.GetChild(i), canvas, point, best);
    }
}

std::optional<glm::vec2> UserInterface::FindVisibleElementCenter(std::string_view name) {
    std::optional<glm::vec2> center;
    scenes.VisitLoaded(false, [&](SceneObject& object) {
        if (object.GetName() != name) {
            return true;
        }
        const auto* rect = object.GetComponent<RectTransform>();
        if (rect && CanvasGroup::Inherited(object).alpha > 0.0f) {
            center = rect->ScreenRect().Center();
        }
        return !center;
    });
    return center;
}

}  // namespace engine
