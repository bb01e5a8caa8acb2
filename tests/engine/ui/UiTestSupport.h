// Shared by the UI tests: an engine on an in-memory store with an empty scene loaded,
// canvases and rectangles placed in screen pixels, a pointer handler that writes down
// what it receives, and readable printing of rectangles and points.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "{(" << rect.position.x << ", " << rect.position.y << "), " << rect.size.x << " x "
         << rect.size.y << "}";
}

}  // namespace engine

namespace glm {

inline void PrintTo(const vec2& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

}  // namespace glm

namespace ui_test {

using Log = std::vector<std::string>;

inline std::string Point(glm::vec2 point) {
    return std::to_string(static_cast<int>(point.x)) + "," +
           std::to_string(static_cast<int>(point.y));
}

/// Writes "Label.Kind position" for each pointer event; `react`, when set, runs after the
/// record with the kind.
class Pad : public engine::Component,
            public engine::PointerDownHandler,
            public engine::PointerDragHandler,
            public engine::PointerUpHandler,
            public engine::PointerClickHandler {
  public:
    Pad(Log& log, std::string label) : log(log), label(std::move(label)) {}

    std::function<void(std::string_view kind)> react;

    void OnPointerDown(const engine::PointerEvent& event) override { Note("Down", event); }
    void OnDrag(const engine::PointerEvent& event) override { Note("Drag", event); }
    void OnPointerUp(const engine::PointerEvent& event) override { Note("Up", event); }
    void OnPointerClick(const engine::PointerEvent& event) override { Note("Click", event); }

  private:
    void Note(std::string_view kind, const engine::PointerEvent& event) {
        std::string line = label + "." + std::string(kind) + " " + Point(event.position);
        if (kind == "Drag") {
            line += " by " + Point(event.delta) + " from " + Point(event.pressPosition);
        }
        log.push_back(std::move(line));
        if (react) {
            // The reaction may destroy this component; work on a copy.
            auto action = react;
            action(kind);
        }
    }

    Log& log;
    std::string label;
};

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        engine.Scenes().Register("Ui", "Ui", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Ui");
    }
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    /// A canvas at the root of the active scene.
    engine::SceneObject& AddCanvas(const std::string& name, int sortOrder = 0) {
        engine::SceneObject& canvas =
            engine.Scenes().GetActiveScene()->AddRoot(std::make_unique<engine::SceneObject>(name));
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>().SetSortOrder(sortOrder);
        return canvas;
    }

    /// A child of `parent` covering `rect`, given from the parent's lower-left corner.
    static engine::SceneObject& AddBox(engine::SceneObject& parent, const std::string& name,
                                       engine::Rect rect) {
        engine::SceneObject& box = parent.AddChild(std::make_unique<engine::SceneObject>(name));
        auto& layout = box.AddComponent<engine::RectTransform>();
        layout.SetAnchorMin(glm::vec2(0.0f));
        layout.SetAnchorMax(glm::vec2(0.0f));
        layout.SetPivot(glm::vec2(0.0f));
        layout.SetAnchoredPosition(rect.position);
        layout.SetSizeDelta(rect.size);
        return box;
    }

    /// The same, with an Image that catches the pointer.
    static engine::SceneObject& AddImage(engine::SceneObject& parent, const std::string& name,
                                         engine::Rect rect) {
        engine::SceneObject& box = AddBox(parent, name, rect);
        box.AddComponent<engine::Image>();
        return box;
    }

    static engine::RectTransform& RectOf(engine::SceneObject& object) {
        return *object.GetComponent<engine::RectTransform>();
    }

    engine::PointerInput& Pointer() { return engine.Ui().Pointer(); }
    /// A press and a release at one point, for the next frame.
    void Tap(glm::vec2 point) {
        Pointer().Press(point);
        Pointer().Release(point);
    }
    void Frame() { engine.Step(1.0 / 60.0); }
    /// Takes the log so far, leaving it empty.
    Log Take() { return std::exchange(log, {}); }

    Log log;
    engine::LogCapture capture;
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
};

}  // namespace ui_test
