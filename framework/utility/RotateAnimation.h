// RotateAnimation: a looping turn from one set of Euler angles to another along a curve,
// jumping back at the end of each cycle.
#pragma once

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/time/Subscription.h"

class RotateAnimation : public engine::Component {
  public:
    void OnEnable() override;
    void Describe(engine::Fields& fields) override;

  private:
    void Apply();

    /// Cycles per second of game time.
    float speed = 1.0f;
    /// Seconds of phase.
    float offset = 0.0f;
    /// Euler angles in degrees.
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    engine::AnimationCurve ease = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Subscription updater;
};
