// The debug overlay's widgets: made once per name and updated after, anchored by the table,
// removed by name, and the messages for names it never drew.
#include "framework/debugger/VXDebuggerCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/FrameworkFixture.h"
#include "framework/debugger/VXDebuggerProgress.h"
#include "tests/support/Configure.h"

namespace {

using VX::Utility::Debugger::VXDebuggerCanvas;

// Builds a debug canvas as the root object of an empty scene, then draws widgets on it by name and
// inspects the resulting child objects. The scene has to be loaded first, since the root is added
// to the active scene. Drawing a known name must return the existing child with new values, while
// removing it must free the name for a later draw. The tests count live children by name to tell
// an update from a second widget, and read the log for names that cannot be removed.
class VXDebuggerCanvasTest : public FrameworkFixture {
  protected:
    VXDebuggerCanvasTest() {
        engine.Scenes().Register("Overlay", "Overlay", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Overlay");
        auto made = std::make_unique<engine::SceneObject>("Debugger");
        made->AddComponent<engine::RectTransform>();
        made->AddComponent<engine::Canvas>();
        canvas = &made->AddComponent<VXDebuggerCanvas>();
        // The progress bar prefab is given as a template name, which the lambda resolves through
        // the fixture's data, so this has to run before any progress bar is drawn.
        test_support::Configure(engine, *canvas,
                                R"({"progressPrefab": {"$template": "DebugProgress"}})",
                                [this](std::string_view name) -> const engine::Template& {
                                    return data->GetTemplate(name, engine.Assets());
                                });
        // The scene takes ownership here. The raw canvas pointer stays valid because moving the
        // unique_ptr does not move the object it points to.
        overlay = &engine.Scenes().GetActiveScene()->AddRoot(std::move(made));
    }

    // Looks at direct children only and skips those marked destroyed, so a removed widget does not
    // count even while it is still in the child list.
    int CountNamed(const std::string& name) const {
        int count = 0;
        for (std::size_t i = 0; i < overlay->ChildCount(); ++i) {
            count += overlay->GetChild(i).GetName() == name && !overlay->GetChild(i).IsDestroyed();
        }
        return count;
    }

    static engine::RectTransform& RectOf(const engine::Component& widget) {
        return *widget.GetObject().GetComponent<engine::RectTransform>();
    }

    VXDebuggerCanvas* canvas = nullptr;
    engine::SceneObject* overlay = nullptr;
};

TEST_F(VXDebuggerCanvasTest, AnchorsFollowTheTableAndAnythingElseIsTheLowerLeftCorner) {
    const glm::vec2 expected[] = {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f},
                                  {0, 0}, {0.5f, 0}, {1, 0}, {0, 0},    {0, 0}};
    // The first nine values walk the table from the top row down, left to right; 9 and -1 lie
    // outside it and fall back to (0, 0).
    const int values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const Anchor anchor = VXDebuggerCanvas::GetAnchor(static_cast<Anchors>(values[i]));
        // One point serves for all three parts of the anchor, so a widget's pivot sits on the same
        // relative point as its anchors.
        EXPECT_EQ(anchor, (Anchor{expected[i], expected[i], expected[i]})) << "value " << values[i];
    }
}

TEST_F(VXDebuggerCanvasTest, ATextDrawnTwiceIsOneTextUpdated) {
    canvas->DrawText("Score", {{10, -20}, {200, 30}}, Anchors::TopLeft, "1", {1, 0, 0, 1}, 20,
                     engine::FontStyle::Bold);
    // Text, colour, size and style all differ from the first call, so a property that is set only
    // on creation would show up below.
    engine::Text& text = canvas->DrawText("Score", {{10, -20}, {200, 30}}, Anchors::TopLeft, "2",
                                          {0, 1, 0, 1}, 26, engine::FontStyle::Italic);
    EXPECT_EQ(CountNamed("Score"), 1);
    EXPECT_EQ(&text.GetObject(), overlay->Find("Score"));
    EXPECT_EQ(text.GetText(), "2");
    EXPECT_EQ(text.Color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(text.FontSize(), 26);
    EXPECT_EQ(text.Style(), engine::FontStyle::Italic);
    EXPECT_EQ(RectOf(text).AnchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(RectOf(text).Pivot(), glm::vec2(0, 1));
    EXPECT_EQ(RectOf(text).AnchoredPosition(), glm::vec2(10, -20));
    EXPECT_EQ(RectOf(text).Size(), glm::vec2(200, 30));

    engine::Text& corner = canvas->DrawText("Corner", {{4, 4}, {50, 20}}, static_cast<Anchors>(12),
                                            "x", {1, 1, 1, 1}, 12, engine::FontStyle::Normal);
    EXPECT_EQ(RectOf(corner).AnchorMax(), glm::vec2(0, 0));
    // With anchors and pivot all at (0, 0), the offset (4, 4) is directly the screen position.
    EXPECT_EQ(RectOf(corner).ScreenRect().position, glm::vec2(4, 4));
}

TEST_F(VXDebuggerCanvasTest, ASwitchDrawnTwiceIsOneSwitchUpdated) {
    canvas->DrawToggle("Fast", {{0, 0}, {160, 20}}, Anchors::Middle, true, "Fast");
    engine::Toggle& toggle =
        canvas->DrawToggle("Fast", {{0, 0}, {160, 20}}, Anchors::Middle, false, "Slow");
    EXPECT_EQ(CountNamed("Fast"), 1);
    EXPECT_FALSE(toggle.IsOn());
    // The caption lives in a child object called Label, so an update has to reach that child as
    // well as the switch itself.
    EXPECT_EQ(toggle.GetObject().Find("Label")->GetComponent<engine::Text>()->GetText(), "Slow");
}

TEST_F(VXDebuggerCanvasTest, AProgressBarDrawnTwiceIsOneBarUpdated) {
    canvas->DrawProgress("Load", {{0, 0}, {300, 40}}, Anchors::BottomMid, 2, 10, true);
    VXDebuggerProgress& bar =
        canvas->DrawProgress("Load", {{0, 0}, {300, 40}}, Anchors::BottomMid, 15, 20, true);
    EXPECT_EQ(CountNamed("Load"), 1);
    EXPECT_EQ(bar.slider->MaxValue(), 20.0f);
    // 15 is above the first call's maximum of 10, so the order matters: limited by the old
    // maximum, the value would end at 10.
    EXPECT_EQ(bar.slider->Value(), 15.0f) << "the maximum is raised before the value is set";
    EXPECT_EQ(bar.title->GetText(), "Load :");
    EXPECT_TRUE(bar.title->GetObject().IsActiveSelf());
    // The last argument shows or hides the title. The earlier reference is read again afterwards,
    // which works because the same bar is updated.
    canvas->DrawProgress("Load", {{0, 0}, {300, 40}}, Anchors::BottomMid, 5, 20, false);
    EXPECT_FALSE(bar.title->GetObject().IsActiveSelf());
}

TEST_F(VXDebuggerCanvasTest, RemovingDestroysTheWidgetAndAnUnknownNameIsOnlyLogged) {
    canvas->DrawText("Score", {{0, 0}, {100, 30}}, Anchors::Middle, "1", {1, 1, 1, 1}, 20,
                     engine::FontStyle::Normal);
    canvas->DrawProgress("Load", {{0, 0}, {300, 40}}, Anchors::Middle, 1, 2, false);
    canvas->RemoveText("Score");
    canvas->RemoveProgress("Load");
    // No frame is run between removal and count, so the widgets must already be gone or marked
    // destroyed when the calls return.
    EXPECT_EQ(CountNamed("Score"), 0);
    EXPECT_EQ(CountNamed("Load"), 0);

    // A name that was drawn and removed is treated like one that was never drawn: a warning, and
    // no error.
    canvas->RemoveText("Score");
    canvas->RemoveProgress("Never");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Score' text not founded!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Never' progress not founded!"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    canvas->DrawText("Score", {{0, 0}, {100, 30}}, Anchors::Middle, "again", {1, 1, 1, 1}, 20,
                     engine::FontStyle::Normal);
    EXPECT_EQ(CountNamed("Score"), 1) << "drawn afresh after its removal";
}

}  // namespace
