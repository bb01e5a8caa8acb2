// The switch's knob: sprite and position follow the state.
#include "framework/menu/VXToggle.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/Required.h"

namespace {

engine::RectTransform& RectOf(engine::Image& image) {
    auto* rect = image.GetObject().GetComponent<engine::RectTransform>();
    if (!rect) {
        throw VX::NullReferenceError(image.Description() + ": the knob has no RectTransform");
    }
    return *rect;
}

}  // namespace

void VXToggle::Describe(engine::Fields& fields) {
    fields.Add("value", value);
    fields.Add("icon", icon);
    fields.Add("activeSprite", activeSprite);
    fields.Add("passiveSprite", passiveSprite);
    fields.Add("disablePosition", disablePosition);
    fields.Add("enabledPosition", enabledPosition);
    fields.Add("transitionDuration", transitionDuration);
    fields.Add("ease", ease);
}

engine::Image& VXToggle::Icon() const {
    return VX::Required(icon, *this, "icon");
}

void VXToggle::Setup(bool isEnabled, std::function<void(bool)> callback) {
    value = isEnabled;
    Icon().SetSprite(SpriteFor(value));
    transition.Kill();
    RectOf(Icon()).SetAnchoredPosition(PositionFor(value));
    onValueChanged = std::move(callback);
}

void VXToggle::MoveKnob(glm::vec2 position) {
    transition.Kill();
    transition = engine::UiTweens::AnchorPos(GetEngine().Tweens(), RectOf(Icon()), position,
                                             transitionDuration)
                     .SetEase(ease)
                     .SetUpdate(true);
}

// Taken and ignored, so that a press on the switch goes to no handler further up.
void VXToggle::OnPointerDown(const engine::PointerEvent&) {}

void VXToggle::OnPointerUp(const engine::PointerEvent&) {
    value = !value;
    Icon().SetSprite(SpriteFor(value));
    MoveKnob(PositionFor(value));
    if (onValueChanged) {
        // A copy: the callback may set the switch up again and replace itself.
        const std::function<void(bool)> callback = onValueChanged;
        callback(value);
    }
}
