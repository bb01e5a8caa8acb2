// The item panel with the four upgrade buttons of the manager scene's data: set up
// after the level root, clicked, restarted several times, and a level won.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "framework/core/NullReferenceError.h"
#include "framework/incremental_idle/UpgradeFixture.h"
#include "framework/incremental_idle/UpgradePanel.h"

namespace upgrade_test {
namespace {

using VX::GameMechanics::IncrementalIdle::UpgradePanel;

/// The buttons in the item panel's order.
struct Sold {
    const char* object;
};

// The item data list has the same order: the income line is entry 2 here and `ItemDatas().at(2)`
// in the won-level test.
constexpr Sold sold[] = {{"BuyDancerButton"}, {"MergeButton"}, {"IncomeButton"}, {"AreaButton"}};

std::string PathOf(const Sold& line) {
    return "Menus/UpgradePanel/UpgradesPage/ItemPanel/" + std::string(line.object);
}

/// The manager scene's item panel and buttons as the data has them, under the club's own
/// stand-in floor.
class UpgradePanelTest : public UpgradeFixture {
  protected:
    // Passing a data folder replaces the fixture's default constructor, which would set up the
    // empty club.
    UpgradePanelTest() : UpgradeFixture(DANCECLUB_FRAMEWORK_TEST_DATA_DIR) {}

    // Unlike BootToFloor, this adds no TestFloor and leaves the active level as the boot set it.
    // The fixture's `floor` stays null, so tests of this class must not use it.
    void BootToLevel() {
        Boot(90);
        ASSERT_NE(engine.Scenes().GetScene("Club"), nullptr);
        // A game's level root shows the menu; the stand-in floor does not, so open it here.
        Manager()
            .Find("Menus/UpgradePanel")
            ->GetComponent<engine::CanvasGroup>()
            ->SetInteractable(true);
    }
    // The frames after the event give the reload time to run. The restart test confirms that each
    // call brings exactly one LevelLoaded.
    void Restart() {
        EventRunner::LevelRestart(engine);
        Steps(120);
    }

    UpgradeButton& ButtonOf(const Sold& line) {
        return *Manager().Find(PathOf(line))->GetComponent<UpgradeButton>();
    }
    // Accepts only names listed in `sold`. A misspelt name throws here instead of ending in a null
    // dereference after a failed Find.
    UpgradeButton& ButtonOf(const char* object) {
        for (const Sold& line : sold) {
            if (std::string(line.object) == object) {
                return ButtonOf(line);
            }
        }
        throw std::out_of_range(object);
    }
    // Goes through the engine's button and not straight to the upgrade, so a button that is not
    // interactable refuses the click as it would for a player.
    void Click(const char* object) {
        ButtonOf(object).GetObject().GetComponent<engine::Button>()->OnPointerClick({});
    }
    UpgradePanel& Items() { return *Manager().Find("UpgradeItems")->GetComponent<UpgradePanel>(); }
    // Callbacks compare equal when they have the same object and method, so this counts how often
    // the panel itself is listed.
    int LevelSuccessListings() {
        const auto listed =
            MainManager::Instance(engine).EventManager().GetCallbacks(EventTypes::LevelSuccess);
        return static_cast<int>(
            std::ranges::count(listed, SimpleCallback(&Items(), &UpgradePanel::OnLevelSuccess)));
    }
};

TEST_F(UpgradePanelTest, AfterTheLevelRootTheButtonsShowTheStoredLinesAndAClickBuys) {
    // Stored before the boot, because the lines are read while the level starts.
    Store().SetInt("Incomelvl", 2);
    Store().SetFloat("IncomePrice", 210);
    BootToLevel();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(LevelShown(ButtonOf("IncomeButton")), "2") << "the lines are read before the buttons";
    EXPECT_EQ(PriceShown(ButtonOf("IncomeButton")), "$210");
    EXPECT_EQ(PriceShown(ButtonOf("BuyDancerButton")), "$10")
        << "the level root was running: its floor has a free point";
    EXPECT_EQ(PriceShown(ButtonOf("MergeButton")), "$25");
    EXPECT_EQ(PriceShown(ButtonOf("AreaButton")), "$1000");
    for (const Sold& line : sold) {
        EXPECT_FALSE(Pressable(ButtonOf(line))) << line.object << " with no money";
    }

    // Exactly the income price and less than the area's 1000, so only one of the two clicks below
    // can buy. The income price then grows by 80, from 210 to 290.
    Earn(210);
    Click("AreaButton");
    EXPECT_EQ(Money(), 210.0f) << "a button that is not interactable takes no click";
    Click("IncomeButton");
    EXPECT_EQ(Money(), 0.0f);
    EXPECT_EQ(LevelShown(ButtonOf("IncomeButton")), "3");
    EXPECT_EQ(PriceShown(ButtonOf("IncomeButton")), "$290");
}

// A reload sets the buttons up again, and a second listing would refresh a button twice for each
// event. Three restarts must still leave one listing for each event.
TEST_F(UpgradePanelTest, RestartsKeepOneListingOfEachButtonAndOfTheLevelWin) {
    BootToLevel();
    Earn(10);
    Click("BuyDancerButton");
    Counter loads;
    // Registered after the first load, so the count is that of the restarts alone.
    MainManager::Instance(engine).EventManager().Register(
        EventTypes::LevelLoaded, SimpleCallback(&loads, &Counter::OnEvent), false);
    for (int restart = 0; restart < 3; ++restart) {
        Restart();
    }
    ASSERT_EQ(loads.count, 3);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 0u);
    for (const Sold& line : sold) {
        SCOPED_TRACE(line.object);
        for (EventTypes event :
             {EventTypes::LevelLoaded, EventTypes::CurrencyEarned, EventTypes::CurrencySpent}) {
            EXPECT_EQ(Listings(ButtonOf(line), event), 1) << EventTypesName(event);
        }
    }
    // These two buttons each listen to one more event than the three shared ones.
    EXPECT_EQ(Listings(ButtonOf("BuyDancerButton"), EventTypes::RequestMerge), 1);
    EXPECT_EQ(Listings(ButtonOf("MergeButton"), EventTypes::OnGirlUpgraded), 1);
    EXPECT_EQ(LevelSuccessListings(), 1);
    EXPECT_EQ(LevelShown(ButtonOf("BuyDancerButton")), "1");
}

TEST_F(UpgradePanelTest, AWonLevelStoresEveryLineAtItsStartAndTheNextLevelShowsIt) {
    BootToLevel();
    // Pays for one dancer at 10 and one income step at 50, with nothing left over.
    Earn(60);
    Click("BuyDancerButton");
    Click("IncomeButton");
    ASSERT_EQ(Store().GetInt("Incomelvl"), 1);
    UpgradeItemData& income = *Items().ItemDatas().at(2);

    EventRunner::LevelSuccess(engine);
    for (const char* key : {"BuyDancerlvl", "Mergelvl", "Incomelvl", "Arealvl"}) {
        // The default of -1 tells a stored 0 from a missing key. The merge and area lines were
        // never bought, and their zeros show that the win writes every line.
        EXPECT_EQ(Store().GetInt(key, -1), 0) << key;
    }
    EXPECT_EQ(Store().GetFloat("IncomePrice"), 50.0f);
    EXPECT_EQ(income.currentLevel, 1) << "until the line is read again";

    // Finishing moves on to the next level, whose start reads the lines again. Only then do the
    // stored zeros reach the line and the buttons.
    EventRunner::LevelFinish(engine);
    Steps(120);
    EXPECT_EQ(income.currentLevel, 0);
    EXPECT_EQ(LevelShown(ButtonOf("IncomeButton")), "0");
    EXPECT_EQ(LevelShown(ButtonOf("BuyDancerButton")), "0");
    EXPECT_EQ(LevelSuccessListings(), 1);
}

// The panel has four entries in each list, so the one added is number 4, and the error must name
// the list and that index.
TEST_F(UpgradePanelTest, AnEmptyEntryIsNamedInTheError) {
    BootToLevel();
    UpgradePanel& items = Items();
    items.ItemDatas().push_back(nullptr);
    EXPECT_THAT([&] { items.InitializeUpgrade(); },
                testing::ThrowsMessage<VX::NullReferenceError>(testing::HasSubstr("itemDatas[4]")));
    // The empty data entry has to go first. The lines are read before the buttons, so it would
    // raise its own error again and hide the one for the button.
    items.ItemDatas().pop_back();
    items.upgradeButtons.emplace_back();
    EXPECT_THAT([&] { items.InitializeUpgrade(); }, testing::ThrowsMessage<VX::NullReferenceError>(
                                                        testing::HasSubstr("upgradeButtons[4]")));
}

}  // namespace
}  // namespace upgrade_test
