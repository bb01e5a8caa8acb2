// Tweens of UI elements: a label rising by its anchored position in real time
// while the game is paused, fades, and an element destroyed mid-fade.
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

class UiTweensTest : public UiTest {
  protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
};

TEST_F(UiTweensTest, ALabelRisesByItsAnchoredPositionAndFades) {
    engine::SceneObject& label = AddBox(AddCanvas("Canvas"), "Label", {{100, 200}, {50, 20}});
    auto& text = label.AddComponent<engine::Text>();
    engine::TweenRunner& tweens = engine.Tweens();
    engine::UiTweens::AnchorPos(tweens, RectOf(label), {100, 300}, 0.5f).SetUpdate(true);
    engine::UiTweens::Fade(tweens, text, 0.0f, 0.5f).SetUpdate(true);
    // Interface motion runs in real time: a paused game does not hold it.
    engine.GetClock().SetTimeScale(0);
    Frames(15);
    EXPECT_GT(RectOf(label).AnchoredPosition().y, 200.0f);
    EXPECT_LT(RectOf(label).AnchoredPosition().y, 300.0f);
    Frames(20);
    EXPECT_EQ(RectOf(label).AnchoredPosition(), glm::vec2(100, 300));
    EXPECT_EQ(label.GetTransform().Position().y - 200.0f, 100.0f) << "100 units up is 100 pixels";
    EXPECT_EQ(text.Alpha(), 0.0f);
}

TEST_F(UiTweensTest, AGroupFadeEndsWithItsGroup) {
    engine::SceneObject& panel = AddBox(AddCanvas("Canvas"), "Panel", {{0, 0}, {100, 100}});
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    const engine::Tween fade = engine::UiTweens::Fade(engine.Tweens(), group, 0.0f, 1.0f);
    Frames(10);
    EXPECT_LT(group.Alpha(), 1.0f);
    EXPECT_GT(group.Alpha(), 0.0f);
    engine.Destroy(panel);
    Frames(2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace ui_test
