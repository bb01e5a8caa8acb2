// The on-screen input control. The controls arrive with the input layer; until
// then there is nothing to enable at start-up.
#pragma once

#include "engine/core/Component.h"

namespace VX::InputSystem {

class InputManager : public engine::Component {
  public:
    void Initialize() {}
};

}  // namespace VX::InputSystem
