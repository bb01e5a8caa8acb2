// The game panel on the test manager scene: its start-up, level texts, settings
// button and one currency display per currency following the currency events.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/EventCounter.h"
#include "framework/events/EventRunner.h"
#include "framework/menu/MenuFixture.h"
#include "framework/persistence/CurrencyManager.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::EventRunner;
using VX::Managers::Events::EventTypes;

// Boots the whole framework through the fixture, then compares the strings and states the game
// panel shows after currency and level events. Values seeded in the store go in before the boot,
// because the panel takes its first texts from them during start-up. From there the events of
// EventRunner and whole frames run by Steps move the display on. Two further fixtures boot from an
// edited copy of the data, one with more in the scene and one with a needed template taken out.
class GamePanelTest : public menu_test::MenuFixture {
  protected:
    engine::SceneObject& PanelChild(const std::string& name) {
        return *Panel().GetObject().Find(name);
    }
    std::string LevelText() {
        return PanelChild("LevelText").GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(GamePanelTest, TheGamePanelFadesInAtStartUpAndTakesInput) {
    BootToLevel();
    const engine::CanvasGroup& group = *Panel().CanvasGroup();
    EXPECT_TRUE(Panel().GetObject().IsActiveSelf());
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(GamePanelTest, AFreshGameReadsLevelOneWithTheSettingsButtonShown) {
    BootToLevel();
    EXPECT_EQ(LevelText(), "Level 1");
    EXPECT_TRUE(PanelChild("SettingsButton").IsActiveSelf());
    EXPECT_EQ(Shown(), "$0.0");
}

TEST_F(GamePanelTest, AStoredLevelFourReadsLevelFive) {
    // The stored level counts from zero, so 4 reads as 4 + 1 = 5, and a fresh store reads as level
    // 1. It has to be stored before the boot.
    Store().SetInt("Level", 4);
    BootToLevel();
    EXPECT_EQ(LevelText(), "Level 5");
}

TEST_F(GamePanelTest, TheMoneyDisplayIsMadeUnderTheCurrencyParentWithTheStoredBalance) {
    Store().SetFloat("Currency0", 12.5f);
    BootToLevel();
    // An assertion, because Display(0) throws out_of_range when no display was made.
    ASSERT_EQ(Panel().CurrencyPanelCount(), 1u);
    VX::Managers::Menu::CurrencyUI& display = Display(0);
    engine::SceneObject& parent = PanelChild("CurrencyParent");
    EXPECT_EQ(display.GetObject().GetParent(), &parent);
    EXPECT_EQ(display.GetTransform().Position(), parent.GetTransform().Position());
    EXPECT_EQ(display.CurrencyImage().Sprite(), "dollar");
    EXPECT_EQ(display.CurrencySign(), "$");
    EXPECT_EQ(Shown(), "$12.5");
}

TEST_F(GamePanelTest, AnEarningShowsTheNewBalanceAtOnce) {
    BootToLevel();
    // The last argument asks for a count in steps. With false the text jumps in the same call, so
    // no frame is run before the check: 0 + 5 = 5, then 5 - 1.5 = 3.5.
    EventRunner::EarnCurrency(engine, 0, 5.0f, false);
    EXPECT_EQ(Shown(), "$5.0");
    EXPECT_TRUE(EventRunner::SpendCurrency(engine, 0, 1.5f, false));
    EXPECT_EQ(Shown(), "$3.5");
}

TEST_F(GamePanelTest, AnIncrementalSpendingCountsDownToTheNewBalance) {
    Store().SetFloat("Currency0", 30.0f);
    BootToLevel();
    ASSERT_TRUE(EventRunner::SpendCurrency(engine, 0, 10.0f, true));
    // Balance reads the store, which already holds 30 - 10 = 20 while the text still says 30. Only
    // the display lags behind, never the money.
    EXPECT_EQ(Balance(), 20.0f);
    EXPECT_EQ(Shown(), "$30.0") << "the count starts from what was shown";
    // Truncation toward zero takes a whole unit off at least every frame on the way down.
    Steps(3);
    EXPECT_EQ(Shown(), "$27.0");
    // Seven units are left after the first three frames, so 30 more frames are plenty, and they
    // also show that the count stops at 20 and does not run past it.
    Steps(30);
    EXPECT_EQ(Shown(), "$20.0");
}

TEST_F(GamePanelTest, TheSettingsButtonIsHiddenFromARestartUntilTheNextLevelIsLoaded) {
    BootToLevel();
    EventCounter loads;
    // Listening starts after the boot, so the level load of the start-up is not counted and the
    // first count belongs to the restart.
    loads.Listen(engine, EventTypes::LevelLoaded);
    engine::SceneObject& button = PanelChild("SettingsButton");

    EventRunner::LevelRestart(engine);
    EXPECT_FALSE(button.IsActiveSelf());
    // The button must come back in the very frame that reports the load, so both are compared
    // after each single frame. The limit of 120 frames ends the loop if no load comes, and the
    // assertion after it then fails.
    for (int frame = 0; frame < 120 && loads.count == 0; ++frame) {
        Steps(1);
        EXPECT_EQ(button.IsActiveSelf(), loads.count > 0);
    }
    ASSERT_EQ(loads.count, 1);
    EXPECT_TRUE(button.IsActiveSelf());
}

TEST_F(GamePanelTest, ALevelLoadRefreshesTheDisplayFromTheBalance) {
    BootToLevel();
    // Written straight into the record without an event, so the display has no reason to change
    // until the level load makes it read the balance again.
    MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount = 42.0f;
    EXPECT_EQ(Shown(), "$0.0");
    EventRunner::LevelRestart(engine);
    Steps(120);
    EXPECT_EQ(Shown(), "$42.0");
}

TEST_F(GamePanelTest, TheDisplayShowsTheRecordsBalanceWhicheverListenerRunsFirst) {
    Store().SetFloat("Currency0", 10.0f);
    BootToLevel();
    MainManager& hub = MainManager::Instance(engine);
    using VX::Managers::Currencies::CurrencyManager;
    // The currency manager's callbacks listed again, now after the panel's.
    hub.EventManager().Unlisten<EventTypes::CurrencyEarned>(&hub.CurrencyManager(),
                                                            &CurrencyManager::EarnMoney);
    hub.EventManager().Unlisten<EventTypes::CurrencySpent>(&hub.CurrencyManager(),
                                                           &CurrencyManager::SpendMoney);
    hub.EventManager().Listen<EventTypes::CurrencyEarned>(&hub.CurrencyManager(),
                                                          &CurrencyManager::EarnMoney, false);
    hub.EventManager().Listen<EventTypes::CurrencySpent>(&hub.CurrencyManager(),
                                                         &CurrencyManager::SpendMoney, false);

    // A display that read the record before the manager had run would still show $10.0. An old
    // registration left in place would add the earning twice and show $15.0. Expected are 10 + 2.5
    // = 12.5 and then 12.5 - 4 = 8.5.
    EventRunner::EarnCurrency(engine, 0, 2.5f, false);
    EXPECT_EQ(Shown(), "$12.5");
    ASSERT_TRUE(EventRunner::SpendCurrency(engine, 0, 4.0f, false));
    EXPECT_EQ(Shown(), "$8.5");
    EXPECT_EQ(hub.CurrencyManager().At(0).currencyAmount, 8.5f);
}

/// The manager scene with a next-level text, and a second currency.
class GamePanelEditedTest : private menu_test::EditedData, public menu_test::MenuFixture {
  protected:
    // Bases are built in the order they are listed, so EditedData is ready when Edited uses it
    // here, and the changed files are on disk before the fixture's engine is made. Swapping the
    // two bases would break this.
    GamePanelEditedTest() : MenuFixture(Edited(*this)) {}

    static std::filesystem::path Edited(menu_test::EditedData& data) {
        data.Change("scenes/ManagerScene.json", [](nlohmann::json& scene) {
            nlohmann::json& panel = menu_test::GamePanelObject(scene);
            panel["children"].push_back(
                {{"name", "NextLevelText"},
                 {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}});
            // The reference goes into the panel's third component by position, so reordering the
            // components in the scene file means changing this index too. The path must match the
            // child added above.
            panel["components"][2]["nextLevelText"] = {
                {"$object", "Menus/GamePanel/NextLevelText"}};
        });
        data.Change("assets/CurrencyManager.json", [](nlohmann::json& asset) {
            // A currency's id is its place in this list, so this one becomes 1, with its balance
            // stored under "Currency1".
            asset["currencies"].push_back(
                {{"currencySign", "#"}, {"currencyImage", "gem"}, {"currencyAmount", 0}});
        });
        return data.Folder();
    }
};

TEST_F(GamePanelEditedTest, TheNextLevelTextIsTheLevelAfterAsABareNumber) {
    Store().SetInt("Level", 4);
    BootToLevel();
    EXPECT_EQ(Panel().GetObject().Find("LevelText")->GetComponent<engine::Text>()->GetText(),
              "Level 5");
    EXPECT_EQ(Panel().GetObject().Find("NextLevelText")->GetComponent<engine::Text>()->GetText(),
              "6");
}

TEST_F(GamePanelEditedTest, EachCurrencyGetsItsOwnDisplayInCurrencyOrder) {
    Store().SetFloat("Currency0", 3.0f);
    Store().SetFloat("Currency1", 7.5f);
    BootToLevel();
    ASSERT_EQ(Panel().CurrencyPanelCount(), 2u);
    engine::SceneObject* parent = Panel().GetObject().Find("CurrencyParent");
    EXPECT_EQ(Display(0).GetObject().GetParent(), parent);
    EXPECT_EQ(Display(1).GetObject().GetParent(), parent);
    EXPECT_EQ(Shown(0), "$3.0");
    EXPECT_EQ(Shown(1), "#7.5");
    EXPECT_EQ(Display(1).CurrencyImage().Sprite(), "gem");

    EventRunner::EarnCurrency(engine, 1, 1.0f, false);
    EXPECT_EQ(Shown(0), "$3.0");
    EXPECT_EQ(Shown(1), "#8.5");
    // Ids 0 and 1 exist, so 2 is the first one past the end.
    EXPECT_THROW(Display(2), std::out_of_range);
}

/// The registry without the display's template.
class GamePanelWithoutTemplateTest : private menu_test::EditedData, public menu_test::MenuFixture {
  protected:
    GamePanelWithoutTemplateTest() : MenuFixture(Edited(*this)) {}

    static std::filesystem::path Edited(menu_test::EditedData& data) {
        data.Change("assets/AssetManager.json",
                    [](nlohmann::json& asset) { asset.erase("prefabData"); });
        return data.Folder();
    }
};

TEST_F(GamePanelWithoutTemplateTest, AMissingDisplayTemplateEndsTheStartUpAtTheMenus) {
    // BootToLevel cannot be used, as it asserts that the club is loaded, and this start-up stops
    // before the level loader's scene.
    Boot(30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template \"CurrencyUI\""));
    EXPECT_EQ(engine.Scenes().GetScene("LevelLoaderScene"), nullptr);
    EXPECT_FALSE(MainManager::Instance(engine).MenuManager().IsInitialized());
}

}  // namespace
