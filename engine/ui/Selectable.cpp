// Whether a control may react now.
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    // The control's own flag and active state are tested first, so canvas groups are consulted
    // only when both allow a reaction.
    return interactable && IsActiveAndEnabled() && CanvasGroup::Inherited(GetObject()).interactable;
}

void Selectable::Describe(Fields& fields) {
    fields.Add("interactable", interactable);
}

}  // namespace engine
