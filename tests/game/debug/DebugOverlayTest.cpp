// The club's debug overlay: F3 shows and hides it, its texts report the floor, and its
// switches keep what a click set.
#include "game/debug/DebugOverlay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/debug/DebugView.h"
#include "tests/game/FloorFixture.h"

namespace {

class DebugOverlayTest : public FloorFixture {
  protected:
    Game::DebugOverlay& Overlay() {
        auto* overlay = engine.FindFirstActive<Game::DebugOverlay>();
        if (overlay == nullptr) {
            throw std::logic_error("no debug overlay running");
        }
        return *overlay;
    }
    void PressF3() {
        engine.Keyboard().Press(engine::Key::F3);
        Steps(1);
    }
    bool Visible(const std::string& name) {
        return engine.Ui().FindVisibleElementCenter(name).has_value();
    }
    std::string TextOf(const std::string& name) {
        engine::SceneObject* object = Overlay().GetObject().Find(name);
        return object ? object->GetComponent<engine::Text>()->GetText() : "(none)";
    }
    /// Clicks and then lets a second pass, so that the clicks never add up to a boost.
    void ClickAndWait(const std::string& name) {
        const std::optional<glm::vec2> centre = engine.Ui().FindVisibleElementCenter(name);
        ASSERT_TRUE(centre) << name << " is not visible";
        engine.Ui().Pointer().Press(*centre);
        engine.Ui().Pointer().Release(*centre);
        Seconds(1.0);
    }
};

TEST_F(DebugOverlayTest, F3ShowsAndHidesIt) {
    Boot(20);
    const auto& group = *Overlay().GetObject().GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(Overlay().IsShown());
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(group.BlocksRaycasts());

    PressF3();
    EXPECT_TRUE(Overlay().IsShown());
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(group.BlocksRaycasts());
    EXPECT_TRUE(Visible("ShowPointsToggle"));

    PressF3();
    EXPECT_FALSE(Overlay().IsShown());
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_FALSE(Visible("ShowPointsToggle")) << "nothing of it can be clicked";
}

TEST_F(DebugOverlayTest, ItsTextsReportTheFrameAndTheFloor) {
    StorePoints({{0, 1}});
    Boot(5);
    EXPECT_EQ(Overlay().MoneyPerSecond(), 0.0f) << "no level runs yet";
    Steps(85);
    ASSERT_NE(engine.Scenes().GetScene("Club"), nullptr);
    PressF3();
    Tap();
    Seconds(2.0);
    EXPECT_EQ(TextOf("FpsText"), "60");
    EXPECT_EQ(TextOf("FrameTimeText"), "Frame 16.7 ms");
    // One level-1 dancer at the first income level with the first dance: 1 a second.
    EXPECT_FLOAT_EQ(Overlay().MoneyPerSecond(), 1.0f);
    EXPECT_EQ(TextOf("MoneyText"), "Money/s 1.00");
    EXPECT_EQ(TextOf("BoostText"), "Boost off");

    Tap();
    Steps(5);
    Tap();
    // The overlay draws in the updates, before the taps are counted: one frame later.
    Steps(1);
    EXPECT_EQ(TextOf("BoostText"), "Boost on");
    EXPECT_EQ(TextOf("MoneyText"), "Money/s 2.00");
}

TEST_F(DebugOverlayTest, ClickedSwitchesKeepTheirState) {
    BootToFloor();
    PressF3();
    ASSERT_FALSE(Game::DebugView::ShowPoints(engine));
    ClickAndWait("ShowPointsToggle");
    EXPECT_TRUE(Game::DebugView::ShowPoints(engine)) << "not undone by the frames after the click";
    ClickAndWait("ShowPointsToggle");
    EXPECT_FALSE(Game::DebugView::ShowPoints(engine));

    ASSERT_NE(TextOf("MoneyText"), "(none)");
    ClickAndWait("ShowStatsToggle");
    EXPECT_EQ(TextOf("MoneyText"), "(none)") << "the stats are taken off";
    EXPECT_EQ(TextOf("FpsText"), "60") << "the frame rate stays";
    ClickAndWait("ShowStatsToggle");
    EXPECT_NE(TextOf("MoneyText"), "(none)");
}

}  // namespace
