// DefaultControls: ready-made UI controls built in code, a text and a switch, drawn with a
// given set of sprites.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Fields;
class SceneObject;

class DefaultControls {
  public:
    /// Sprite names the controls are drawn with; an empty name draws a plain rectangle. The
    /// switch's box uses `standard` and its mark `checkmark`; the others serve panels and knobs.
    struct Resources {
        std::string background;
        std::string standard;
        std::string checkmark;
        std::string knob;

        void Describe(Fields& fields);
    };

    /// Size of a new text control, in pixels.
    static constexpr float textWidth = 160.0f;
    static constexpr float textHeight = 30.0f;
    /// Size of a new switch control, in pixels.
    static constexpr float toggleWidth = 160.0f;
    static constexpr float toggleHeight = 20.0f;

    /// An object "Text" with a RectTransform and a Text, detached.
    static std::unique_ptr<SceneObject> CreateText(const Resources& resources);
    /// An object "Toggle" with a RectTransform and a Toggle, its children "Background" (an
    /// Image with the background sprite, which catches the pointer) with "Checkmark" (an Image
    /// with the check mark sprite, shown while the switch is on), and "Label" (a Text), detached.
    static std::unique_ptr<SceneObject> CreateToggle(const Resources& resources);
};

}  // namespace engine
