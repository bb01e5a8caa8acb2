// The wipe's width animations; a new one takes over from the width the last one reached.
#include "framework/menu/LooneyToonsScript.h"

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/core/Required.h"
#include "framework/events/EventRunner.h"

// Animates one rectangle's width for both directions of the wipe. OnCreate records the open width,
// which OpenTheCircle later returns to, so it has to run first; closing also raises a level event
// at its end.
void LooneyToonsScript::Describe(engine::Fields& fields) {
    fields.Add("looneyToonsTransition", looneyToonsTransition);
}

void LooneyToonsScript::OnCreate() {
    // Read before an animation narrows the rectangle; a width taken midway would become the open
    // width.
    _ltTransitionWidth = CurrentWidth();
}

float LooneyToonsScript::CurrentWidth() const {
    return VX::Required(looneyToonsTransition, *this, "looneyToonsTransition").Size().x;
}

void LooneyToonsScript::SetWidth(float width) {
    engine::RectTransform& rect =
        VX::Required(looneyToonsTransition, *this, "looneyToonsTransition");
    rect.SetSize({width, rect.Size().y});
}

engine::Tween LooneyToonsScript::AnimateWidth(float to, float duration) {
    // Two running tweens would both write the width. The new one reads its start from the
    // rectangle, so a closing stopped at 300 reopens from 300.
    _currentTransitionTween.Kill();
    _currentTransitionTween = GetEngine()
                                  .Tweens()
                                  .To<float>([this] { return CurrentWidth(); },
                                             [this](float width) { SetWidth(width); }, to, duration)
                                  .SetUpdate(true)
                                  .SetLink(*this);
    // Returned so that a caller can attach its own ending, as CloseTheCircle does.
    return _currentTransitionTween;
}

void LooneyToonsScript::CloseTheCircle(float appearTime, bool finishGame) {
    // The event waits for the completion, when the width has reached 0.
    AnimateWidth(0.0f, appearTime).OnComplete([this, finishGame] {
        if (finishGame) {
            VX::Managers::Events::EventRunner::LevelFinish(GetEngine());
        } else {
            VX::Managers::Events::EventRunner::LevelRestart(GetEngine());
        }
    });
}

void LooneyToonsScript::OpenTheCircle(float disappearTime) {
    AnimateWidth(_ltTransitionWidth, disappearTime);
}
