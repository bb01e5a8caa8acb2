// The menu panel as each level load sets it up: shown, both pages set up, open on
// the upgrades page.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/events/EventRunner.h"
#include "tests/game/DanceFloorFixture.h"

namespace {

class UpgradePanelTest : public dance_test::DanceFloorFixture {
  protected:
    // Reads the page's own active flag. The name must be a path that Find knows under the menu
    // panel, since the result is used unchecked.
    bool Shown(const char* page) { return Menu().GetObject().Find(page)->IsActiveSelf(); }
};

TEST_F(UpgradePanelTest, TheLoadedLevelShowsThePanelOnTheUpgradesPage) {
    BootToLevel();
    const engine::CanvasGroup& group = *Menu().CanvasGroup();
    // Being visible is not enough: the group must also accept input and stop presses from passing
    // through it.
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
    // ASSERTs, so that a missing part ends the test here, before the checks that need it.
    ASSERT_NE(Menu().Header(), nullptr);
    ASSERT_NE(Menu().DanceButtonsController(), nullptr);
    EXPECT_EQ(Controller().Buttons().size(), 10u) << "set up while their page is hidden";
    EXPECT_TRUE(Shown("UpgradesPage"));
    EXPECT_FALSE(Shown("DancesPage"));
}

TEST_F(UpgradePanelTest, ALevelReloadOpensTheUpgradesPageAgain) {
    BootToLevel();
    // Leaves the upgrades page first; otherwise the check after the reload would pass even if the
    // reload never touched the pages.
    Click("DancesTab");
    ASSERT_TRUE(Shown("DancesPage"));
    // Taken before the restart, because Level::Active gives the new level afterwards. It serves to
    // tell the two apart and should not be read once the old level is gone.
    const Level* previous = &Level::Active(engine);
    VX::Managers::Events::EventRunner::LevelRestart(engine);
    StepUntilNewLevel(previous);
    EXPECT_TRUE(Shown("UpgradesPage"));
    EXPECT_FALSE(Shown("DancesPage"));
}

class PanelWithoutDancesPageTest : public dance_test::DanceFloorFixture {
  protected:
    // Changes the scene data handed to the fixture, so the panel is built from the start without
    // its dances page.
    PanelWithoutDancesPageTest()
        : DanceFloorFixture({.edit = [](menu_test::EditedData& data) {
              data.Change("scenes/ManagerScene.json", [](nlohmann::json& scene) {
                  // A reference into the scene's own JSON; a copy here would leave the loaded data
                  // unchanged.
                  nlohmann::json& panel = menu_test::Named(
                      menu_test::Named(scene["objects"], "Menus")["children"], "UpgradePanel");
                  // The key is erased from each component without looking for the right one, since
                  // erasing a key that an object lacks does nothing.
                  for (nlohmann::json& component : panel["components"]) {
                      component.erase("dancesPanel");
                  }
              });
          }}) {}
};

TEST_F(PanelWithoutDancesPageTest, NamesTheMissingPage) {
    Boot(90);
    // The error has to name the field, so that whoever edits the scene data can find what is
    // missing.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dancesPanel is not set"));
}

}  // namespace
