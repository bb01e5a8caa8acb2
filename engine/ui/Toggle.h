// A two-state switch: a click flips it. Code restoring a saved state sets it
// without notifying, so no change is reported.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

class Toggle : public Selectable, public PointerClickHandler {
  public:
    /// Optional: drawn (enabled) exactly while the switch is on, such as a check mark.
    Ref<Graphic> graphic;

    /// Called with the new state whenever the state changes, except through
    /// SetIsOnWithoutNotify.
    Callbacks<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    /// Notifies when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    /// Flips the state while interactable.
    void OnPointerClick(const PointerEvent& event) override;

    void OnEnable() override;
    void Describe(Fields& fields) override;

  private:
    void ShowState() const;

    bool isOn = false;
};

}  // namespace engine
