// Placed each frame from the main camera, as the earning labels are, so it stays over
// the dancer while the camera glides.
#include "game/feedback/MilestoneLabel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/audio/HapticController.h"
#include "framework/core/Required.h"
#include "game/floor/Dancer.h"

namespace Game {
void MilestoneLabel::Show(engine::Engine& engine, Dancer& dancer) {
    if (MilestoneLabel* shown = engine.FindFirstActive<MilestoneLabel>()) {
        shown->Announce(dancer);
    }
}

// `followed` doubles as the showing state: Announce sets it, and the end of the fade or Hide
// clears it.
bool MilestoneLabel::IsShowing() const {
    return static_cast<bool>(followed);
}

void MilestoneLabel::OnStart() {
    // Hidden by alpha alone, so Announce only has to raise the alpha to show it.
    VX::Required(label, *this, "label").SetAlpha(0.0f);
}

void MilestoneLabel::Announce(Dancer& dancer) {
    engine::Text& text = VX::Required(label, *this, "label");
    text.SetText("Level " + std::to_string(dancer.DancerLevel()) + " dancer!");
    followed = &dancer;
    // The earlier fade must stop before the alpha is raised, or it would go on pulling the new
    // text towards zero.
    fadeTween.Kill();
    // Full alpha is held for 0.8 s and fades over the next 0.8 s, which makes up the 1.6
    // `seconds`.
    text.SetAlpha(1.0f);
    // The fade starts late: the label is read first, then goes.
    fadeTween = engine::UiTweens::Fade(GetEngine().Tweens(), text, 0.0f, seconds / 2)
                    .SetDelay(seconds / 2)
                    .SetUpdate(true)
                    .OnComplete([this] { followed = nullptr; })
                    .SetLink(*this);
    VX::Utility::HapticController::Instance(GetEngine()).Vibrate(engine::HapticType::Success);
    // Places the label right away, so it isn't drawn at its previous spot first.
    OnAfterUpdate();
}

void MilestoneLabel::OnAfterUpdate() {
    Dancer* dancer = followed.Get();
    engine::Text* text = label.Get();
    if (!dancer || !text) {
        return;
    }
    const engine::Camera* camera = engine::Camera::Main(GetEngine());
    // Losing the camera or the dancer ends the announcement for good; it doesn't resume if they
    // come back.
    if (!camera || !dancer->GetObject().IsActiveInHierarchy()) {
        Hide();
        return;
    }
    const engine::SceneObject* anchor = dancer->incomePosition.Get();
    const glm::vec3 world =
        anchor ? anchor->GetTransform().Position() : dancer->GetTransform().Position();
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // The lift is added after projection, so it stays 40 pixels at any camera distance: a point at
    // y 300 puts the label at 340.
    text->GetTransform().SetPosition({screen.x, screen.y + lift, 0.0f});
}

// The fade is stopped first, so it can't touch the alpha or `followed` afterwards. A missing label
// is tolerated here, unlike in Announce.
void MilestoneLabel::Hide() {
    fadeTween.Kill();
    followed = nullptr;
    if (engine::Text* text = label.Get()) {
        text->SetAlpha(0.0f);
    }
}

void MilestoneLabel::OnDisable() {
    Hide();
}

void MilestoneLabel::Describe(engine::Fields& fields) {
    fields.Add("label", label);
}

}  // namespace Game
