// A button's click.
#include "engine/ui/Button.h"

#include "engine/data/Fields.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    // Checked once per click: an action that makes the button non-interactable does not keep
    // onClick from running.
    if (IsInteractable()) {
        InvokeActions(onClickActions);
        onClick.Invoke();
    }
}

void Button::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("onClick", onClickActions);
}

}  // namespace engine
