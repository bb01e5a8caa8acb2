// SimpleRotator: turns its object about its own axes at a constant rate of game time.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace VX::Utility {

class SimpleRotator : public engine::Component {
  public:
    void OnUpdate() override;
    void Describe(engine::Fields& fields) override;

  private:
    /// Euler degrees per second.
    glm::vec3 rotationSpeed{0.0f};
};

}  // namespace VX::Utility
