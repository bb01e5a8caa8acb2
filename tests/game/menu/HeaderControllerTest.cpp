// The menu panel's header: one tab selected at a time, its page shown with a pulse
// that plays in real time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/menu/HeaderButtons.h"
#include "game/menu/HeaderController.h"
#include "tests/game/DanceFloorFixture.h"

namespace {

class HeaderControllerTest : public dance_test::DanceFloorFixture {
  protected:
    void SetUp() override { BootToLevel(); }

    // The path starts at the menu panel's object. It must exist, since the result of Find is
    // dereferenced unchecked.
    engine::SceneObject& Object(const std::string& path) { return *Menu().GetObject().Find(path); }
    std::string Sprite(const std::string& tab) {
        return Object("Header/" + tab).GetComponent<engine::Image>()->Sprite();
    }
    // Reads the page's own switch, not whether its parents are active too.
    bool Shown(const char* page) { return Object(page).IsActiveSelf(); }
};

TEST_F(HeaderControllerTest, TheFirstTabIsSelectedAtTheStart) {
    // An ASSERT, because the next check indexes the first button.
    ASSERT_EQ(Menu().Header()->Buttons().size(), 2u);
    EXPECT_EQ(Menu().Header()->Buttons()[0].Get(),
              Object("Header/UpgradesTab").GetComponent<Game::HeaderButtons>());
    EXPECT_TRUE(Shown("UpgradesPage"));
    EXPECT_FALSE(Shown("DancesPage"));
    EXPECT_EQ(Sprite("UpgradesTab"), "tab-selected");
    EXPECT_EQ(Sprite("DancesTab"), "tab");
}

TEST_F(HeaderControllerTest, PressingATabSwapsThePagesAndPulsesTheNewOneWhilePaused) {
    // With the time scale at 0 game time stands still, so a pulse that ran on it would never leave
    // its first frame.
    engine.GetClock().SetTimeScale(0.0f);
    Click("DancesTab");
    EXPECT_TRUE(Shown("DancesPage"));
    EXPECT_FALSE(Shown("UpgradesPage"));
    EXPECT_EQ(Sprite("DancesTab"), "tab-selected");
    EXPECT_EQ(Sprite("UpgradesTab"), "tab");

    engine::Transform& page = Object("DancesPage").GetTransform();
    float largest = 0.0f;
    int largestAt = 0;
    // 42 frames cover the whole pulse at 60 frames a second: 12 for the 0.2 s of growing and 30
    // for the 0.5 s back.
    for (int frame = 1; frame <= 42; ++frame) {
        Steps(1);
        // The strict comparison keeps the first frame that reached the largest scale.
        if (page.LocalScale().x > largest) {
            largest = page.LocalScale().x;
            largestAt = frame;
        }
    }
    EXPECT_NEAR(largest, 1.1f, 0.01f);
    EXPECT_NEAR(largestAt, 12, 1) << "grown in 0.2 s";
    // Compared exactly: the page must end at its full size, with no rest of the pulse left over.
    EXPECT_EQ(page.LocalScale(), glm::vec3(1.0f)) << "back 0.5 s later";

    Click("UpgradesTab");
    EXPECT_TRUE(Shown("UpgradesPage"));
    EXPECT_FALSE(Shown("DancesPage"));
}

}  // namespace
