// A button that punches its own scale when clicked, in real time so it also
// answers while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class VXButton : public engine::Component {
  public:
    /// Bound to the button's click.
    void OnClick();
    /// Completes a running punch, then punches the scale again.
    void Punch();

    void Describe(engine::Fields& fields) override;
    void DescribeActions(engine::Actions& actions) override;

  private:
    /// Strength added to each axis of the scale.
    float punch = 0.1f;
    /// Seconds.
    float duration = 0.3f;
    int vibrato = 6;
    engine::Tween punchTween;
};
