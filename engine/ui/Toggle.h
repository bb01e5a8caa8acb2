// A two-state switch: a click flips it. Code restoring a saved state sets it
// without notifying, so no change is reported.
#pragma once

#include "engine/ui/Callbacks.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
  public:
    /// Called with the new state whenever the state changes, except through
    /// SetIsOnWithoutNotify.
    Callbacks<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    /// Notifies when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn = value; }

    /// Flips the state while interactable.
    void OnPointerClick(const PointerEvent& event) override;

    void Describe(Fields& fields) override;

  private:
    bool isOn = false;
};

}  // namespace engine
