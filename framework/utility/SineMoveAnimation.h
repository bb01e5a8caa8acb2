// SineMoveAnimation: a looping move from one local position to another and back along a
// curve. It starts once; after a disable it stays where it was.
#pragma once

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/time/Subscription.h"

class SineMoveAnimation : public engine::Component {
  public:
    void OnStart() override;
    void Describe(engine::Fields& fields) override;

  private:
    void Apply();

    /// Half cycles per second of game time: there and back takes 2 / speed seconds.
    float speed = 1.0f;
    glm::vec3 startPos{0.0f};
    glm::vec3 endPos{0.0f};
    engine::AnimationCurve ease = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Subscription updater;
};
