// VXDebuggerCanvas: a developer overlay on a screen-space canvas. Each Draw call makes a named
// text, switch or progress bar at an anchored rectangle the first time, and updates it later.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "framework/debugger/Anchor.h"
#include "framework/debugger/Anchors.h"

namespace engine {
class RectTransform;
class SceneObject;
class Template;
class Toggle;
}  // namespace engine

class VXDebuggerProgress;

namespace VX::Utility::Debugger {

class VXDebuggerCanvas : public engine::Component {
  public:
    void SetupResources(std::string background, std::string standard, std::string checkmark,
                        std::string knob);
    /// The table point of `a` as minimum anchor, maximum anchor and pivot; a value outside the
    /// enumeration is the lower-left corner.
    static Anchor GetAnchor(Anchors a);
    static void SetRectTransformAnchor(engine::RectTransform& rectTransform, Anchors anchor);

    /// `rect`'s position becomes the widget's anchored position and its size the widget's size.
    engine::Text& DrawText(std::string_view objectName, engine::Rect rect, Anchors anchor,
                           std::string text, glm::vec4 clr, int fontSize, engine::FontStyle style);
    void RemoveText(std::string_view objectName);
    engine::Toggle& DrawToggle(std::string_view objectName, engine::Rect rect, Anchors anchor,
                               bool enabled, std::string label);
    VXDebuggerProgress& DrawProgress(std::string_view objectName, engine::Rect rect, Anchors anchor,
                                     float value, float maxValue, bool showTitle);
    void RemoveProgress(std::string_view objectName);

    void Describe(engine::Fields& fields) override;

  private:
    /// Places a widget made detached under the overlay, keeping its world pose, then anchors it.
    engine::SceneObject& Adopt(std::unique_ptr<engine::SceneObject> widget,
                               std::string_view objectName, engine::Rect rect, Anchors anchor);
    /// Names, anchors and sizes a widget already under the overlay.
    static void Place(engine::SceneObject& widget, std::string_view objectName, engine::Rect rect,
                      Anchors anchor);

    const engine::Template* progressPrefab = nullptr;
    std::vector<engine::Ref<engine::Text>> texts;
    std::vector<engine::Ref<engine::Toggle>> toggles;
    std::vector<engine::Ref<VXDebuggerProgress>> progressBars;
    engine::DefaultControls::Resources UIresources;
};

}  // namespace VX::Utility::Debugger
