// The controls are anchored inside their own rectangles, so callers size them by the outer
// rectangle alone.
#include "engine/ui/DefaultControls.h"

#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

constexpr glm::vec4 textColor{0.2f, 0.2f, 0.2f, 1.0f};

std::unique_ptr<SceneObject> NewElement(std::string name, glm::vec2 size) {
    auto element = std::make_unique<SceneObject>(std::move(name));
    element->AddComponent<RectTransform>().SetSizeDelta(size);
    return element;
}

// With equal anchors `sizeDelta` is the child's size; with anchors set apart it is added to the
// span between them, so a negative value makes the child smaller than that span.
SceneObject& AddChild(SceneObject& parent, std::string name, glm::vec2 anchorMin,
                      glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    // The parent takes ownership, so the returned reference is good only while the child stays in
    // the tree.
    SceneObject& child = parent.AddChild(std::make_unique<SceneObject>(std::move(name)));
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetAnchoredPosition(anchoredPosition);
    rect.SetSizeDelta(sizeDelta);
    return child;
}

}  // namespace

void DefaultControls::Resources::Describe(Fields& fields) {
    fields.Add("background", background);
    fields.Add("standard", standard);
    fields.Add("checkmark", checkmark);
    fields.Add("knob", knob);
}

// A text draws no sprite, so the resources go unused; the parameter keeps the signature in line
// with CreateToggle.
std::unique_ptr<SceneObject> DefaultControls::CreateText(const Resources&) {
    auto element = NewElement("Text", {textWidth, textHeight});
    auto& text = element->AddComponent<Text>();
    text.SetText("New Text");
    text.SetColor(textColor);
    return element;
}

std::unique_ptr<SceneObject> DefaultControls::CreateToggle(const Resources& resources) {
    auto element = NewElement("Toggle", {toggleWidth, toggleHeight});
    auto& toggle = element->AddComponent<Toggle>();
    // Set before the mark exists and without notifying, so building a switch does not count as a
    // change.
    toggle.SetIsOnWithoutNotify(true);

    // Both anchors sit on the top left corner, so the box stays 20 by 20 when a caller resizes the
    // switch.
    SceneObject& background = AddChild(*element, "Background", {0.0f, 1.0f}, {0.0f, 1.0f},
                                       {10.0f, -10.0f}, {20.0f, 20.0f});
    background.AddComponent<Image>().SetSprite(resources.standard);
    SceneObject& checkmark =
        AddChild(background, "Checkmark", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {20.0f, 20.0f});
    auto& mark = checkmark.AddComponent<Image>();
    mark.SetSprite(resources.checkmark);
    // The mark draws over the box and would win the hit test; with this off, the box beneath
    // catches the pointer.
    mark.SetRaycastTarget(false);
    toggle.graphic = &mark;

    // Stretched over the whole switch: at the default 160 by 20 the label is 160 - 28 = 132 wide
    // and 20 - 3 = 17 high, and it grows with the switch.
    SceneObject& label =
        AddChild(*element, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, {9.0f, -0.5f}, {-28.0f, -3.0f});
    auto& text = label.AddComponent<Text>();
    text.SetText("Toggle");
    text.SetColor(textColor);
    text.SetAlignment(TextAlignment::MiddleLeft);
    // The label is part of the switch: a click on it flips the switch too.
    text.SetRaycastTarget(true);
    return element;
}

}  // namespace engine
