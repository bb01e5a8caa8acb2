// The joystick's arithmetic works in input-area units, so the range means the
// same on every screen size; its show and hide animations run in real time.
#include "framework/input/Joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/UserInterface.h"
#include "framework/core/NullReferenceError.h"
#include "framework/core/Required.h"
#include "framework/events/EventArgs.h"
#include "framework/events/EventRunner.h"

namespace VX::InputSystem {
namespace {

using Managers::Events::EventRunner;
using Managers::Events::Vector3Args;

// Values inside the range pass unchanged: -0.2 gives 0, 0.4 stays 0.4 and 1.3 gives 1.
float Clamp01(float value) {
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

}  // namespace

void Joystick::Describe(engine::Fields& fields) {
    fields.Add("handlerRange", handlerRange);
    fields.Add("background", background);
    fields.Add("handler", handler);
    fields.Add("moveable", moveable);
    fields.Add("showGraphics", showGraphics);
    fields.Add("animated", animated);
    fields.Add("showDuration", showDuration);
    fields.Add("showEase", showEase);
    fields.Add("hideEase", hideEase);
    fields.Add("overShoot", overShoot);
}

engine::CanvasGroup& Joystick::Background() const {
    return Required(background, *this, "background");
}

engine::SceneObject& Joystick::Handler() const {
    return Required(handler, *this, "handler");
}

// Must run before SetInput, which throws until the image has been found here.
void Joystick::Initialize() {
    InputControl::Initialize();
    // Without graphics the base is only made transparent. It stays active and is still moved, and
    // SetJoystickVisibility then leaves it alone.
    if (!showGraphics) {
        Background().SetAlpha(0);
    } else if (animated) {
        // Starting at scale zero keeps the base out of sight until the first press and lets the
        // show animation grow it from nothing.
        Background().GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    rectTransform = GetObject().GetComponent<engine::RectTransform>();
    inputArea = GetObject().GetComponent<engine::Image>();
    if (!rectTransform || !inputArea) {
        throw NullReferenceError(Description() + ": needs a RectTransform and an Image");
    }
    rectSize = rectTransform->Size();
}

void Joystick::SetInput(bool enabled) {
    if (!inputArea) {
        throw NullReferenceError(Description() + ": SetInput before Initialize");
    }
    inputArea->SetRaycastTarget(enabled);
    // Disabling also hides the base, but enabling shows nothing: the base appears only at the next
    // press.
    if (!enabled) {
        SetJoystickVisibility(false);
    }
}

// There are three cases: without graphics nothing changes, without animation the base object is
// switched on or off at once, and otherwise a fade and a scale run together to 1 or 0.
void Joystick::SetJoystickVisibility(bool isVisible) {
    if (!showGraphics) {
        return;
    }
    engine::CanvasGroup& base = Background();
    if (!animated) {
        base.GetObject().SetActive(isVisible);
        return;
    }
    // The running animation is stopped first; otherwise a quick release after a press would leave
    // show and hide both writing the same alpha and scale.
    joystickSequence.Kill(false);
    engine::TweenRunner& tweens = GetEngine().Tweens();
    const float target = isVisible ? 1.0f : 0.0f;
    const engine::Tween fade = engine::UiTweens::Fade(tweens, base, target, showDuration);
    const engine::Tween scale = tweens.Scale(base.GetTransform(), glm::vec3(target), showDuration)
                                    .SetEase(isVisible ? showEase : hideEase, overShoot);
    // Join runs the scale alongside the fade, so the whole sequence lasts showDuration, not twice
    // that.
    joystickSequence = tweens.Sequence().Append(fade).Join(scale).SetUpdate(true);
}

void Joystick::UpdateBackgroundPosition() {
    // startPoint counts from the lower-left corner, while the local position counts from the
    // centre, hence the half size. In an area of 1000 by 600, the point (250, 300) becomes (-250,
    // 0).
    backgroundPosition = startPoint - 0.5f * rectSize;
    Background().GetTransform().SetLocalPosition(glm::vec3(backgroundPosition, 0.0f));
}

// Each axis is turned into a fraction of the screen, clamped, and scaled to the area. With a
// screen 1920 wide and an area 960 wide, x = 480 gives 0.25 and so 240; x = 2000 gives 960. A
// screen size of zero gives 0 instead of a division by zero.
glm::vec2 Joystick::ScreenPosToCanvasPos(glm::vec2 position) const {
    const engine::Screen& screen = GetEngine().Ui().GetScreen();
    const glm::vec2 area = rectTransform ? rectTransform->Size() : rectSize;
    const auto axis = [](float point, float screenSize, float areaSize) {
        return screenSize == 0 ? 0.0f : areaSize * Clamp01(point / screenSize);
    };
    return {axis(position.x, static_cast<float>(screen.Width()), area.x),
            axis(position.y, static_cast<float>(screen.Height()), area.y)};
}

// startPoint has to be set before the base is placed, and every later drag is measured from it.
// The knob is centred again because the last drag left it deflected. inputData was cleared by the
// previous release, so a new hold starts at zero.
void Joystick::OnPointerDown(const engine::PointerEvent& event) {
    startPoint = ScreenPosToCanvasPos(event.position);
    UpdateBackgroundPosition();
    Handler().GetTransform().SetLocalPosition(glm::vec3(0.0f));
    SetJoystickVisibility(true);
    Vector3Args args(inputData.x, inputData.y, 0);
    EventRunner::HoldStart(GetEngine(), args);
}

void Joystick::OnDrag(const engine::PointerEvent& event) {
    handlerPoint = ScreenPosToCanvasPos(event.position);
    glm::vec2 offset = handlerPoint - startPoint;
    const float distance = glm::length(offset);
    // Beyond the range the offset is shortened to the rim and keeps its direction. With range 75,
    // the offset (90, 120) has length 150, is halved to (45, 60) and gives the axes (0.6, 0.8). A
    // distance of zero never gets here, so the division is sound.
    if (distance * distance > handlerRange * handlerRange) {
        offset *= handlerRange / distance;
    }
    // The test uses the distance from before the shortening. With the finger at (400, 300) and the
    // offset cut to (45, 60), startPoint becomes (355, 240), and the next drag is measured from
    // there.
    if (moveable && distance > handlerRange) {
        // The base is pulled along so that the knob stays on its rim.
        startPoint = handlerPoint - offset;
        UpdateBackgroundPosition();
    }
    Handler().GetTransform().SetLocalPosition(glm::vec3(offset, 0.0f));
    // A range of zero is a configuration fault; it must not turn the axes into NaN.
    inputData = handlerRange > 0 ? offset / handlerRange : glm::vec2(0.0f);
    Vector3Args args(inputData.x, inputData.y, 0);
    EventRunner::Stationary(GetEngine(), args);
}

void Joystick::OnPointerUp(const engine::PointerEvent&) {
    SetJoystickVisibility(false);
    // Cleared before the event is raised, so a listener that reads InputData() during HoldFinish
    // gets zero as well.
    inputData = glm::vec2(0.0f);
    Vector3Args args(0, 0, 0);
    EventRunner::HoldFinish(GetEngine(), args);
}

}  // namespace VX::InputSystem
