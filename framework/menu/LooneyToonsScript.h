// The loading wipe: a rectangle whose width closes to 0 over the level change and
// opens back to the width it was made with, in real time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

class LooneyToonsScript : public engine::Component {
  public:
    /// Keeps the rectangle's width now as the open width.
    void OnCreate() override;

    /// Narrows the wipe to 0 over `appearTime` seconds, then raises LevelFinish when
    /// `finishGame`, else LevelRestart.
    void CloseTheCircle(float appearTime, bool finishGame);
    /// Widens the wipe back to the open width over `disappearTime` seconds.
    void OpenTheCircle(float disappearTime);

    /// Pixels.
    float CurrentWidth() const;
    /// Pixels: the width at creation.
    float OpenWidth() const { return _ltTransitionWidth; }

    void Describe(engine::Fields& fields) override;

  private:
    engine::Tween AnimateWidth(float to, float duration);
    void SetWidth(float width);

    engine::Ref<engine::RectTransform> looneyToonsTransition;
    float _ltTransitionWidth = 0;
    engine::Tween _currentTransitionTween;
};
