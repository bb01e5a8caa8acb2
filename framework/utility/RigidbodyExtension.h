// RigidbodyExtension: random pushes of a body in a random direction on each axis.
#pragma once

#include <glm/vec3.hpp>

#include "engine/base/Random.h"
#include "engine/runtime/Engine.h"

namespace VX::Extensions {

/// Anything a force can be applied to.
template <class T>
concept ForceBody = requires(T& body, const glm::vec3& force) {
    body.AddForce(force);
};

class RigidbodyExtension {
  public:
    /// A value drawn uniformly between `minForce` and `maxForce`, then negated with probability
    /// one half, from the engine's shared generator.
    static float GetRandomValue(float minForce, float maxForce, engine::Engine& engine);
    static float GetRandomValue(float minForce, float maxForce, engine::Random& random);

    /// Applies a force whose x, y and z are three GetRandomValue draws, in that order.
    template <ForceBody T>
    static void RandomDash(T& body, float minForce, float maxForce, engine::Engine& engine) {
        RandomDash(body, minForce, maxForce, engine.GetRandom());
    }
    template <ForceBody T>
    static void RandomDash(T& body, float minForce, float maxForce, engine::Random& random) {
        const float x = GetRandomValue(minForce, maxForce, random);
        const float y = GetRandomValue(minForce, maxForce, random);
        const float z = GetRandomValue(minForce, maxForce, random);
        body.AddForce(glm::vec3(x, y, z));
    }
};

}  // namespace VX::Extensions
