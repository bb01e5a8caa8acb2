// The item panel with the four upgrade buttons written in the manager scene's data:
// set up after the level root, clicked, restarted several times, and a level won.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "framework/events/NullReferenceError.h"
#include "framework/incremental_idle/UpgradeFixture.h"
#include "framework/incremental_idle/UpgradePanel.h"
#include "framework/menu/MenuFixture.h"

namespace upgrade_test {
namespace {

using VX::GameMechanics::IncrementalIdle::UpgradePanel;
using Json = nlohmann::json;

struct Sold {
    const char* object;
    const char* asset;
    const char* event;
};

constexpr Sold sold[] = {
    {"BuyDancerButton", "BuyDancerUpgrade", "OnGirlUpgraded"},
    {"MergeButton", "MergeUpgrade", "RequestMerge"},
    {"IncomeButton", "IncomeUpgrade", "OnIncomeUpgraded"},
    {"AreaButton", "AreaUpgrade", "OnAreaUpgraded"},
};

std::string PathOf(const Sold& line) {
    return "Menus/UpgradePanel/" + std::string(line.object);
}

Json Label(const char* name) {
    return {{"name", name},
            {"components", Json::array({{{"type", "RectTransform"}}, {{"type", "Text"}}})}};
}

Json ButtonObject(const Sold& line) {
    const std::string path = PathOf(line);
    const Json click = {{"target", {{"$object", path}}}, {"action", "Upgrade"}};
    const Json button = {
        {"type", "UpgradeButton"},
        {"item", {{"$asset", line.asset}}},
        {"UpgradeEvent", line.event},
        {"punch", {0.15, 0.15}},
        {"punchVibrato", 8},
        {"punchDuration", 0.3},
        {"inactiveAlpha", 0.5},
        {"level", {{"$object", path + "/Level"}}},
        {"price", {{"$object", path + "/Price"}}},
    };
    return {{"name", line.object},
            {"components", Json::array({{{"type", "RectTransform"}, {"sizeDelta", {160, 160}}},
                                        {{"type", "CanvasGroup"}},
                                        {{"type", "Image"}},
                                        {{"type", "Button"}, {"onClick", Json::array({click})}},
                                        button})},
            {"children", Json::array({Label("Level"), Label("Price")})}};
}

Json ItemPanelObject() {
    Json items = Json::array();
    Json buttons = Json::array();
    for (const Sold& line : sold) {
        items.push_back({{"$asset", line.asset}});
        buttons.push_back({{"$object", PathOf(line)}});
    }
    // After the level root (priority 0): the buttons read the running level.
    return {{"name", "UpgradeItems"},
            {"components", Json::array({{{"type", "IncrementalIdle.UpgradePanel"},
                                         {"priorityLevel", 10},
                                         {"itemDatas", items},
                                         {"upgradeButtons", buttons}}})}};
}

/// The manager scene with the item panel and the buttons, and the club's level root replaced
/// by the stand-in floor.
class UpgradePanelTest : private menu_test::EditedData, public UpgradeFixture {
  protected:
    UpgradePanelTest() : UpgradeFixture(Edited(*this)) {
        types.RegisterComponent<TestFloor>("TestFloor");
    }

    static std::filesystem::path Edited(menu_test::EditedData& data) {
        data.Change("scenes/ManagerScene.json", [](Json& scene) {
            Json panel = {{"name", "UpgradePanel"},
                          {"components", Json::array({{{"type", "RectTransform"}}})},
                          {"children", Json::array()}};
            for (const Sold& line : sold) {
                panel["children"].push_back(ButtonObject(line));
            }
            menu_test::Named(scene["objects"], "Menus")["children"].push_back(panel);
            scene["objects"].push_back(ItemPanelObject());
        });
        data.Change("scenes/Levels/Club.json", [](Json& scene) {
            Json& root = menu_test::Named(scene["objects"], "Level");
            root["components"] = Json::array({{{"type", "TestFloor"}}});
            root.erase("children");
        });
        return data.Folder();
    }

    void BootToLevel() {
        Boot(90);
        ASSERT_NE(engine.Scenes().GetScene("Club"), nullptr);
    }
    void Restart() {
        EventRunner::LevelRestart();
        Steps(120);
    }

    UpgradeButton& ButtonOf(const Sold& line) {
        return *Manager().Find(PathOf(line))->GetComponent<UpgradeButton>();
    }
    UpgradeButton& ButtonOf(const char* object) {
        for (const Sold& line : sold) {
            if (std::string(line.object) == object) {
                return ButtonOf(line);
            }
        }
        throw std::out_of_range(object);
    }
    void Click(const char* object) {
        ButtonOf(object).GetObject().GetComponent<engine::Button>()->OnPointerClick({});
    }
    UpgradePanel& Items() { return *Manager().Find("UpgradeItems")->GetComponent<UpgradePanel>(); }
    int LevelSuccessListings() {
        const auto listed =
            MainManager::Instance().EventManager().GetCallbacks(EventTypes::LevelSuccess);
        return static_cast<int>(
            std::ranges::count(listed, SimpleCallback(&Items(), &UpgradePanel::OnLevelSuccess)));
    }
};

TEST_F(UpgradePanelTest, AfterTheLevelRootTheButtonsShowTheStoredLinesAndAClickBuys) {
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

    Earn(210);
    Click("AreaButton");
    EXPECT_EQ(Money(), 210.0f) << "a button that is not interactable takes no click";
    Click("IncomeButton");
    EXPECT_EQ(Money(), 0.0f);
    EXPECT_EQ(LevelShown(ButtonOf("IncomeButton")), "3");
    EXPECT_EQ(PriceShown(ButtonOf("IncomeButton")), "$290");
}

TEST_F(UpgradePanelTest, RestartsKeepOneListingOfEachButtonAndOfTheLevelWin) {
    BootToLevel();
    Earn(10);
    Click("BuyDancerButton");
    Counter loads;
    MainManager::Instance().EventManager().Register(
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
    EXPECT_EQ(Listings(ButtonOf("BuyDancerButton"), EventTypes::RequestMerge), 1);
    EXPECT_EQ(Listings(ButtonOf("MergeButton"), EventTypes::OnGirlUpgraded), 1);
    EXPECT_EQ(LevelSuccessListings(), 1);
    EXPECT_EQ(LevelShown(ButtonOf("BuyDancerButton")), "1");
}

TEST_F(UpgradePanelTest, AWonLevelStoresEveryLineAtItsStartAndTheNextLevelShowsIt) {
    BootToLevel();
    Earn(60);
    Click("BuyDancerButton");
    Click("IncomeButton");
    ASSERT_EQ(Store().GetInt("Incomelvl"), 1);
    UpgradeItemData& income = *Items().ItemDatas().at(2);

    EventRunner::LevelSuccess();
    for (const char* key : {"BuyDancerlvl", "Mergelvl", "Incomelvl", "Arealvl"}) {
        EXPECT_EQ(Store().GetInt(key, -1), 0) << key;
    }
    EXPECT_EQ(Store().GetFloat("IncomePrice"), 50.0f);
    EXPECT_EQ(income.currentLevel, 1) << "until the line is read again";

    EventRunner::LevelFinish();
    Steps(120);
    EXPECT_EQ(income.currentLevel, 0);
    EXPECT_EQ(LevelShown(ButtonOf("IncomeButton")), "0");
    EXPECT_EQ(LevelShown(ButtonOf("BuyDancerButton")), "0");
    EXPECT_EQ(LevelSuccessListings(), 1);
}

TEST_F(UpgradePanelTest, AnEmptyEntryIsNamedInTheError) {
    BootToLevel();
    UpgradePanel& items = Items();
    items.ItemDatas().push_back(nullptr);
    EXPECT_THAT([&] { items.InitializeUpgrade(); },
                testing::ThrowsMessage<VX::NullReferenceError>(testing::HasSubstr("itemDatas[4]")));
    items.ItemDatas().pop_back();
    items.upgradeButtons.emplace_back();
    EXPECT_THAT([&] { items.InitializeUpgrade(); }, testing::ThrowsMessage<VX::NullReferenceError>(
                                                        testing::HasSubstr("upgradeButtons[4]")));
}

}  // namespace
}  // namespace upgrade_test
