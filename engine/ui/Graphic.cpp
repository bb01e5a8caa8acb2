// The data-file fields every graphic shares, and its place on the UI's list of
// raycast targets.
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UserInterface.h"

namespace engine {

void Graphic::SetRaycastTarget(bool value) {
    // Leaving early on an unchanged value keeps a listed graphic from being added a second time.
    if (value == raycastTarget) {
        return;
    }
    raycastTarget = value;
    // Nothing to update while inactive: OnEnable reads the flag when the graphic comes back.
    if (!IsActiveAndEnabled()) {
        return;
    }
    HitTargets& targets = GetServices().ui.Targets();
    if (raycastTarget) {
        targets.Add(*this);
    } else {
        targets.Remove(*this);
    }
}

const RectTransform* Graphic::Rectangle() const {
    if (const RectTransform* found = rectangle.Get()) {
        return found;
    }
    // Reached whenever the cached reference is empty, so an object without a RectTransform is
    // searched again on each call.
    rectangle = GetObject().GetComponent<RectTransform>();
    return rectangle.Get();
}

void Graphic::Describe(Fields& fields) {
    fields.Add("color", color);
    fields.Add("raycastTarget", raycastTarget);
}

void Graphic::OnEnable() {
    if (raycastTarget) {
        GetServices().ui.Targets().Add(*this);
    }
}

void Graphic::OnDisable() {
    // Runs for graphics that are not raycast targets too, so Remove has to accept one that is not
    // listed.
    GetServices().ui.Targets().Remove(*this);
}

}  // namespace engine
