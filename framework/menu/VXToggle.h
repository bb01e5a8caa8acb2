// A sliding two-state switch: a knob image that moves between two anchored
// positions. Restoring a saved state through Setup never reports a change.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

class VXToggle : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler {
  public:
    /// Sets the state and puts the knob there at once; `onValueChanged` is kept, not called.
    void Setup(bool isEnabled, std::function<void(bool)> onValueChanged);
    /// Slides the knob to `position` (anchored, pixels) over transitionDuration in real time.
    void MoveKnob(glm::vec2 position);

    bool Value() const { return value; }
    /// The knob's image; throws NullReferenceError when unset.
    engine::Image& Icon() const;

    void OnPointerDown(const engine::PointerEvent& event) override;
    /// Flips the state, slides the knob and reports the new state.
    void OnPointerUp(const engine::PointerEvent& event) override;

    void Describe(engine::Fields& fields) override;

  private:
    const std::string& SpriteFor(bool on) const { return on ? activeSprite : passiveSprite; }
    glm::vec2 PositionFor(bool on) const { return on ? enabledPosition : disablePosition; }

    bool value = false;
    engine::Ref<engine::Image> icon;
    std::string activeSprite;
    std::string passiveSprite;
    glm::vec2 disablePosition{0.0f};
    glm::vec2 enabledPosition{0.0f};
    /// Seconds.
    float transitionDuration = 0.4f;
    engine::Ease ease = engine::Ease::InOutBack;
    std::function<void(bool)> onValueChanged;
    engine::Tween transition;
};
