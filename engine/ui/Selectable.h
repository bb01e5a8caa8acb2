// The base of the UI controls a player uses. A control that is not interactable
// still catches the pointer, so nothing under it reacts, but it does not react either.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
  public:
    /// The control's own flag.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// Its own flag, active and enabled, and every canvas group above it interactable.
    bool IsInteractable() const;

    void Describe(Fields& fields) override;

  private:
    bool interactable = true;
};

}  // namespace engine
