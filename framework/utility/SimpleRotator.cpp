// The turn is applied on the object's side of its rotation, so it spins about its own axes.
#include "framework/utility/SimpleRotator.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"

namespace VX::Utility {

void SimpleRotator::OnUpdate() {
    const float deltaTime = static_cast<float>(GetEngine().GetClock().DeltaTime());
    engine::Transform& transform = GetTransform();
    const glm::quat turn(glm::radians(rotationSpeed * deltaTime));
    transform.SetLocalRotation(glm::normalize(transform.LocalRotation() * turn));
}

void SimpleRotator::Describe(engine::Fields& fields) {
    fields.Add("rotationSpeed", rotationSpeed);
}

}  // namespace VX::Utility
