// A switch's state changes.
#include "engine/ui/Toggle.h"

#include "engine/data/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Changes a switch's state and keeps its graphic's enabled flag in step. Clicks go through
// SetIsOn, which stops early when nothing changes; SetIsOnWithoutNotify skips the callbacks, and
// OnEnable applies the current state to the graphic again.
void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    isOn = value;
    // Done before the callbacks run, so a listener finds the state and the graphic already
    // changed.
    ShowState();
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowState();
}

void Toggle::OnEnable() {
    ShowState();
}

void Toggle::ShowState() const {
    if (Graphic* shown = graphic.Get()) {
        shown->SetEnabled(isOn);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("isOn", isOn);
    fields.Add("graphic", graphic);
}

}  // namespace engine
