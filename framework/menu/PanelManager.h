// The base of every panel: a canvas group that fades in and out in real time, so
// menus animate while the game is paused; input opens only once fully shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/events/EventArgs.h"

namespace VX::Managers::Menu {

class PanelManager : public engine::Component {
  public:
    /// Takes the canvas group of the panel's own object.
    virtual void Initialize();
    /// Activates the panel and fades it in from its current alpha; `eventArgs` may be null.
    virtual void Appear(Events::EventArgs* eventArgs);
    /// Fades an active panel out and deactivates it at alpha 0; an inactive one is left alone.
    virtual void Disappear();

    engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }

    void Describe(engine::Fields& fields) override;

  protected:
    /// Seconds of real time from alpha 0 to 1.
    float appearTime = 0.3f;
    /// Seconds of real time from alpha 1 to 0.
    float disappearTime = 0.3f;

  private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    void StopFade();

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::RoutineHandle appearDisappearCoroutine;
};

}  // namespace VX::Managers::Menu
