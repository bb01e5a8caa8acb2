// The label's fade; its rise and its credit belong to the drop manager.
#include "framework/menu/CurrencyDropText.h"

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/Required.h"

namespace VX::Managers {

// Fades a label's text through one tween handle shared by SetFade and OnDisable, so a new fade or
// a deactivation stops the previous one.
void CurrencyDropText::Describe(engine::Fields& fields) {
    fields.Add("TargetText", targetText);
}

engine::Text& CurrencyDropText::TargetText() const {
    return Required(targetText, *this, "TargetText");
}

void CurrencyDropText::SetFade(float duration) {
    fadeTween.Kill();
    fadeTween = engine::UiTweens::Fade(GetEngine().Tweens(), TargetText(), 0.0f, duration);
}

void CurrencyDropText::OnDisable() {
    // Stopped before the alpha is restored, since a fade still running could lower it again.
    fadeTween.Kill();
    fadeTween = {};
    // Unlike TargetText, this accepts a missing text, so deactivation does not throw for it.
    if (engine::Text* text = targetText.Get()) {
        text->SetAlpha(1.0f);
    }
}

}  // namespace VX::Managers
