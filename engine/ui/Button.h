// A control that reports clicks: code subscribes to onClick.
#pragma once

#include "engine/ui/Callbacks.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
  public:
    /// Called on a click while the button is interactable.
    Callbacks<> onClick;

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
