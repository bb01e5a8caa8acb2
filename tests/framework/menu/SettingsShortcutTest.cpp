// Escape as the settings panel's shortcut: it opens the panel and pauses, pressed
// again closes it and resumes, agrees with the panel's own buttons, and waits while
// the loading panel covers a level change.
#include <gtest/gtest.h>

#include "framework/menu/MenuFixture.h"
#include "framework/menu/MenuManager.h"
#include "framework/menu/SettingsPanel.h"

namespace menu_test {
namespace {

using VX::Managers::MainManager;

class SettingsShortcutTest : public MenuFixture {
  protected:
    void SetUp() override { BootToLevel(); }

    SettingsPanel& Panel() { return MainManager::Instance(engine).MenuManager().SettingsPanel(); }
    float TimeScale() { return engine.GetClock().TimeScale(); }
    void Escape() {
        engine.Keyboard().Press(engine::Key::Escape);
        Steps(1);
    }
};

TEST_F(SettingsShortcutTest, EscapeOpensThePanelAndPausesThenClosesItAndResumes) {
    Escape();
    Seconds(0.5);
    EXPECT_TRUE(Panel().IsOpen());
    EXPECT_TRUE(Panel().GetObject().IsActiveSelf());
    EXPECT_EQ(TimeScale(), 0.0f);

    Escape();
    Seconds(0.5);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_FALSE(Panel().GetObject().IsActiveSelf());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(SettingsShortcutTest, EscapeClosesWhatTheButtonOpened) {
    Panel().Open();
    Seconds(0.5);
    Escape();
    Seconds(0.5);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(SettingsShortcutTest, EscapeDoesNothingWhileALevelChangeLoads) {
    Panel().Open();
    Seconds(0.5);
    Panel().Restart();
    Steps(1);
    ASSERT_TRUE(MainManager::Instance(engine).MenuManager().IsLoading());
    Escape();
    Seconds(0.5);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
}  // namespace menu_test
