// A floating joystick: its base appears where the finger goes down, its knob
// follows the finger within a range, and the deflection is raised as axis values.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandler.h"
#include "framework/input/InputControl.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace VX::InputSystem {

class Joystick : public InputControl,
                 public engine::PointerDownHandler,
                 public engine::PointerDragHandler,
                 public engine::PointerUpHandler {
  public:
    /// Radius, in input-area units, of full deflection.
    float handlerRange = 75;
    /// The base follows the finger dragged beyond the range.
    bool moveable = false;
    bool showGraphics = false;
    bool animated = false;
    /// Seconds of real time for the show and hide animations.
    float showDuration = 2;
    engine::Ease showEase = engine::Ease::OutBack;
    engine::Ease hideEase = engine::Ease::InBack;
    float overShoot = 1.70158f;

    bool isAnimated() const { return showGraphics && animated; }
    /// Axis values, each in [-1, 1], of length at most 1.
    glm::vec2 InputData() const { return inputData; }
    /// The base centre, in input-area units from the area's lower-left corner.
    glm::vec2 StartPoint() const { return startPoint; }

    void Initialize() override;
    void SetInput(bool enabled) override;
    void SetJoystickVisibility(bool isVisible);
    void UpdateBackgroundPosition();
    /// A screen point in pixels as a point of the input area, clamped to the area.
    glm::vec2 ScreenPosToCanvasPos(glm::vec2 position) const;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    void Describe(engine::Fields& fields) override;

  private:
    engine::CanvasGroup& Background() const;
    engine::SceneObject& Handler() const;

    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::SceneObject> handler;
    glm::vec2 startPoint{0.0f};
    glm::vec2 inputData{0.0f};
    glm::vec2 handlerPoint{0.0f};
    glm::vec2 backgroundPosition{0.0f};
    glm::vec2 rectSize{0.0f};
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> inputArea;
    engine::Tween joystickSequence;
};

}  // namespace VX::InputSystem
