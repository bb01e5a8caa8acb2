// The button punch.
#include "framework/menu/VXButton.h"

#include "engine/core/Actions.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"

// Plays a punch on the button's own scale at each click, with strength, duration and vibrato taken
// from data.
void VXButton::Describe(engine::Fields& fields) {
    fields.Add("punch", punch);
    fields.Add("duration", duration);
    fields.Add("vibrato", vibrato);
}

void VXButton::DescribeActions(engine::Actions& actions) {
    actions.Add("OnClick", [this] { OnClick(); });
}

void VXButton::OnClick() {
    Punch();
}

void VXButton::Punch() {
    // Finishes the previous punch first; otherwise a quick second click would start from a
    // half-punched scale and the button could drift from its size.
    punchTween.Complete();
    punchTween = GetEngine()
                     .Tweens()
                     .PunchScale(GetTransform(), glm::vec3(punch), duration, vibrato, 1.0f)
                     .SetUpdate(true)
                     .SetLink(*this);
}
