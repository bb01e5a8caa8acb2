// The hub's input component: starts the one on-screen control the game uses and
// lets it take touches.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InputControl;

namespace VX::Managers {

class InputManager : public engine::Component {
  public:
    void Initialize();
    void Describe(engine::Fields& fields) override;

  private:
    engine::Ref<InputControl> controlSystem;
};

}  // namespace VX::Managers
