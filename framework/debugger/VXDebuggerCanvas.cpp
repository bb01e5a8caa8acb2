// Widgets are found again by their scene object's name; one destroyed from outside is dropped
// from its list and made afresh at the next call.
#include "framework/debugger/VXDebuggerCanvas.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/core/Required.h"
#include "framework/debugger/VXDebuggerProgress.h"

namespace VX::Utility::Debugger {
namespace {

// Draws debug widgets in an immediate style: callers repeat a Draw call with the same name, and
// the widget is created the first time and updated afterwards. Each kind has its own list of
// handles, searched by object name, so a text and a toggle may share a name. New texts and toggles
// are built by the engine's default controls and go through Adopt, while progress bars are
// instantiated from a template; both end in Place, which names and lays them out. This table holds
// the nine anchor points by Anchors value, top row first, with y = 1 at the top.
constexpr std::array<glm::vec2, 9> anchorPoints{{
    {0.0f, 1.0f},
    {0.5f, 1.0f},
    {1.0f, 1.0f},
    {0.0f, 0.5f},
    {0.5f, 0.5f},
    {1.0f, 0.5f},
    {0.0f, 0.0f},
    {0.5f, 0.0f},
    {1.0f, 0.0f},
}};

/// The live widget of `list` whose object is named `objectName`, or null.
template <class T>
T* FindNamed(std::vector<engine::Ref<T>>& list, std::string_view objectName) {
    // Dead handles go first, since the loop below dereferences each entry without a check.
    std::erase_if(list, [](const engine::Ref<T>& widget) { return !widget; });
    for (const engine::Ref<T>& widget : list) {
        if (widget->GetObject().GetName() == objectName) {
            return widget.Get();
        }
    }
    return nullptr;
}

/// Takes the widget named `objectName` out of `list` and destroys its object; false when the
/// list has none.
template <class T>
bool RemoveNamed(std::vector<engine::Ref<T>>& list, std::string_view objectName) {
    T* widget = FindNamed(list, objectName);
    if (widget == nullptr) {
        return false;
    }
    // Leaves the list before the object is destroyed, so the name is free for a new widget at
    // once, whenever the destruction takes effect.
    std::erase(list, engine::Ref<T>(widget));
    widget->GetEngine().Destroy(widget->GetObject());
    return true;
}

}  // namespace

void VXDebuggerCanvas::SetupResources(std::string background, std::string standard,
                                      std::string checkmark, std::string knob) {
    UIresources.background = std::move(background);
    UIresources.standard = std::move(standard);
    UIresources.checkmark = std::move(checkmark);
    UIresources.knob = std::move(knob);
}

// Uses one point for both anchors and the pivot, so the anchors span no area and the widget hangs
// by its own matching corner, edge or centre. Value 2 gives (1, 1), the top right; a value outside
// the table, such as 9, falls back to (0, 0), the bottom left.
Anchor VXDebuggerCanvas::GetAnchor(Anchors a) {
    const auto index = static_cast<std::size_t>(a);
    const glm::vec2 point = index < anchorPoints.size() ? anchorPoints[index] : glm::vec2(0.0f);
    return {point, point, point};
}

void VXDebuggerCanvas::SetRectTransformAnchor(engine::RectTransform& rectTransform,
                                              Anchors anchor) {
    const Anchor point = GetAnchor(anchor);
    rectTransform.SetAnchorMin(point.min);
    rectTransform.SetAnchorMax(point.max);
    rectTransform.SetPivot(point.pivot);
}

// The rectangle and anchor count only when the text is created. Later calls with the same name
// change its words, colour, size and style but never move it; to move one, remove it and draw it
// again.
engine::Text& VXDebuggerCanvas::DrawText(std::string_view objectName, engine::Rect rect,
                                         Anchors anchor, std::string text, glm::vec4 clr,
                                         int fontSize, engine::FontStyle style) {
    engine::Text* widget = FindNamed(texts, objectName);
    if (widget == nullptr) {
        engine::SceneObject& made =
            Adopt(engine::DefaultControls::CreateText(UIresources), objectName, rect, anchor);
        widget = made.GetComponent<engine::Text>();
        texts.emplace_back(widget);
    }
    widget->SetText(std::move(text));
    widget->SetColor(clr);
    widget->SetFontSize(fontSize);
    widget->SetStyle(style);
    return *widget;
}

void VXDebuggerCanvas::RemoveText(std::string_view objectName) {
    if (!RemoveNamed(texts, objectName)) {
        engine::Log::Warning("'" + std::string(objectName) + "' text not founded!");
    }
}

engine::Toggle& VXDebuggerCanvas::DrawToggle(std::string_view objectName, engine::Rect rect,
                                             Anchors anchor, bool enabled, std::string label) {
    engine::Toggle* widget = FindNamed(toggles, objectName);
    if (widget == nullptr) {
        engine::SceneObject& made =
            Adopt(engine::DefaultControls::CreateToggle(UIresources), objectName, rect, anchor);
        widget = made.GetComponent<engine::Toggle>();
        toggles.emplace_back(widget);
    }
    // Applied on every call, so a caller that redraws must pass the current state, or the player's
    // own click is overwritten.
    widget->SetIsOn(enabled);
    // The caption belongs to a child object named "Label"; a toggle without that child, or without
    // a text on it, is still returned, just with its caption unchanged.
    if (engine::SceneObject* child = widget->GetObject().Find("Label")) {
        if (auto* text = child->GetComponent<engine::Text>()) {
            text->SetText(std::move(label));
        }
    }
    return *widget;
}

VXDebuggerProgress& VXDebuggerCanvas::DrawProgress(std::string_view objectName, engine::Rect rect,
                                                   Anchors anchor, float value, float maxValue,
                                                   bool showTitle) {
    VXDebuggerProgress* widget = FindNamed(progressBars, objectName);
    if (widget == nullptr) {
        // Checked before anything is instantiated, so an empty field throws without leaving an
        // object behind. A bar that already exists never needs the template.
        const engine::Template& source = VX::Required(progressPrefab, *this, "progressPrefab");
        engine::SceneObject& made = GetEngine().Instantiate(source, &GetObject());
        Place(made, objectName, rect, anchor);
        widget = &VX::Required(made.GetComponent<VXDebuggerProgress>(), *this,
                               "progressPrefab's VXDebuggerProgress");
        progressBars.emplace_back(widget);
    }
    // The object name doubles as the bar's title. Setup takes the maximum before the value, the
    // reverse of this method's parameters; both are floats, so swapping them would still compile.
    widget->Setup(std::string(objectName), maxValue, value, showTitle);
    return *widget;
}

void VXDebuggerCanvas::RemoveProgress(std::string_view objectName) {
    if (!RemoveNamed(progressBars, objectName)) {
        engine::Log::Warning("'" + std::string(objectName) + "' progress not founded!");
    }
}

// Hands a freshly built widget to the scene and hangs it under this canvas. The scene owns it from
// AddRoot on, so callers get a plain reference; if the canvas is in no scene, the throw comes
// before the handover and the widget is freed with its unique_ptr.
engine::SceneObject& VXDebuggerCanvas::Adopt(std::unique_ptr<engine::SceneObject> widget,
                                             std::string_view objectName, engine::Rect rect,
                                             Anchors anchor) {
    engine::Scene* scene = GetObject().GetScene();
    if (scene == nullptr) {
        throw std::logic_error(Description() + ": the overlay is in no scene");
    }
    engine::SceneObject& placed = scene->AddRoot(std::move(widget));
    placed.SetParent(&GetObject(), true);
    Place(placed, objectName, rect, anchor);
    return placed;
}

void VXDebuggerCanvas::Place(engine::SceneObject& widget, std::string_view objectName,
                             engine::Rect rect, Anchors anchor) {
    // This name is the key FindNamed compares later; renaming the object elsewhere would make the
    // next Draw call create a second widget.
    widget.SetName(std::string(objectName));
    auto* layout = widget.GetComponent<engine::RectTransform>();
    if (layout == nullptr) {
        throw std::invalid_argument("debug widget \"" + std::string(objectName) +
                                    "\" has no RectTransform");
    }
    SetRectTransformAnchor(*layout, anchor);
    layout->SetAnchoredPosition(rect.position);
    layout->SetSizeDelta(rect.size);
}

void VXDebuggerCanvas::Describe(engine::Fields& fields) {
    fields.Add("progressPrefab", progressPrefab);
    fields.Add("UIresources", UIresources);
}

}  // namespace VX::Utility::Debugger
