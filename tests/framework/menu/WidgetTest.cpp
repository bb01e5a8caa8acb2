// The small widgets on their own: the safe-area fitter's anchors, and the button
// punch that completes the last one and runs while the game is paused.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "framework/menu/SafeArea.h"
#include "framework/menu/VXButton.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

class WidgetTest : public ui_test::UiTest {};

TEST_F(WidgetTest, TheSafeAreaBecomesTheRectangleAnchorsBeforeTheFirstFrame) {
    // Position and size in pixels on a 720 by 1280 screen. The lower edge becomes 64 / 1280 = 0.05
    // and the upper (64 + 1152) / 1280 = 0.95; the full width gives 0 to 1.
    engine.Ui().GetScreen().SetSafeArea({{0.0f, 64.0f}, {720.0f, 1152.0f}});
    engine::SceneObject& bar = AddBox(AddCanvas("Canvas"), "Bar", {{0, 0}, {100, 100}});
    SafeArea& fitter = bar.AddComponent<SafeArea>();
    Frame();
    EXPECT_EQ(fitter.MinAnchor(), glm::vec2(0.0f, 0.05f));
    EXPECT_EQ(fitter.MaxAnchor(), glm::vec2(1.0f, 0.95f));
    EXPECT_EQ(RectOf(bar).AnchorMin(), fitter.MinAnchor());
    EXPECT_EQ(RectOf(bar).AnchorMax(), fitter.MaxAnchor());

    // The area grows to the whole screen, which would give anchors 0 and 1. They stay as they
    // were, because the fitter doesn't follow later changes.
    engine.Ui().GetScreen().SetSafeArea({{0.0f, 0.0f}, {720.0f, 1280.0f}});
    Frame();
    EXPECT_EQ(RectOf(bar).AnchorMin(), glm::vec2(0.0f, 0.05f)) << "applied once only";
}

TEST_F(WidgetTest, AButtonPunchRunsWhilePausedAndARepeatStartsFromRest) {
    engine::SceneObject& object = AddImage(AddCanvas("Canvas"), "Button", {{0, 0}, {100, 100}});
    VXButton& button = object.AddComponent<VXButton>();
    // Set before the click, so the whole punch runs without any game time.
    engine.GetClock().SetTimeScale(0.0f);
    button.OnClick();
    Frame();
    Frame();
    const glm::vec3 swinging = object.GetTransform().LocalScale();
    EXPECT_NE(swinging, glm::vec3(1.0f)) << "punching in real time";
    // Checked before another frame runs: the scale must snap to rest at once. Otherwise the second
    // punch would take the swollen scale as its base and the button would stay that size.
    button.Punch();
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1.0f))
        << "the running punch completes first, back at rest";
    // Enough frames for the second punch to end, which must land on exactly 1.
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
    }
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1.0f));
}

}  // namespace
