// A switch's state changes.
#include "engine/ui/Toggle.h"

#include "engine/data/Fields.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    isOn = value;
    onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("isOn", isOn);
}

}  // namespace engine
