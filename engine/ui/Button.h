// A control that reports clicks: data lists the calls it makes, and code
// subscribes to onClick.
#pragma once

#include "engine/data/ActionList.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
  public:
    /// Called on a click while the button is interactable.
    Callbacks<> onClick;

    void OnPointerClick(const PointerEvent& event) override;

    void Describe(Fields& fields) override;

  private:
    /// Written in data as "onClick"; run before the callbacks code added.
    ActionList onClickActions;
};

}  // namespace engine
