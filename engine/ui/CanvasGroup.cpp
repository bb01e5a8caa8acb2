// Canvas groups, what an object inherits from the groups above it, and their place on
// the UI's list of groups.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"
#include "engine/data/Fields.h"
#include "engine/ui/UserInterface.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) {
    alpha = std::clamp(value, 0.0f, 1.0f);
}

// Walks from the object itself up to its root. Alphas multiply, so a group at 0.5 under another at
// 0.5 gives 0.25, while a single false turns a flag off for the whole subtree below it. With no
// enabled group on the way, the defaults stand: alpha 1 and both flags true.
CanvasGroup::Settings CanvasGroup::Inherited(const SceneObject& object) {
    Settings settings;
    for (const SceneObject* current = &object; current; current = current->GetParent()) {
        for (std::size_t i = 0; i < current->ComponentCount(); ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(&current->GetComponentAt(i));
            if (group && group->IsEnabled()) {
                settings.alpha *= group->alpha;
                settings.interactable = settings.interactable && group->interactable;
                settings.blocksRaycasts = settings.blocksRaycasts && group->blocksRaycasts;
            }
        }
    }
    return settings;
}

void CanvasGroup::Describe(Fields& fields) {
    fields.Add("alpha", alpha);
    fields.Add("interactable", interactable);
    fields.Add("blocksRaycasts", blocksRaycasts);
    // The field is bound straight to the member, past the setter's clamp, so it is clamped again
    // here: 1.5 becomes 1.
    SetAlpha(alpha);
}

void CanvasGroup::OnEnable() {
    GetServices().ui.Targets().Add(*this);
}

void CanvasGroup::OnDisable() {
    GetServices().ui.Targets().Remove(*this);
}

}  // namespace engine
