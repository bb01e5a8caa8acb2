// The base of the on-screen input controls the input manager holds.
#pragma once

#include "engine/core/Component.h"

class InputControl : public engine::Component {
  public:
    virtual void Initialize() {}
    /// Whether the control takes touches.
    virtual void SetInput(bool enabled) { (void)enabled; }
};
