// Finding visible elements by name in the UI trees of the loaded scenes.
#include "engine/ui/UserInterface.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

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
