// The random force value.
#include "framework/utility/RigidbodyExtension.h"

namespace VX::Extensions {

float RigidbodyExtension::GetRandomValue(float minForce, float maxForce, engine::Engine& engine) {
    return GetRandomValue(minForce, maxForce, engine.GetRandom());
}

float RigidbodyExtension::GetRandomValue(float minForce, float maxForce, engine::Random& random) {
    const float value = random.Range(minForce, maxForce);
    // A whole-number coin is exactly fair; Value() < 0.5 would fall just short of one half.
    return random.Range(0, 2) == 0 ? -value : value;
}

}  // namespace VX::Extensions
