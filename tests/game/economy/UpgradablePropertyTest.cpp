// Upgradable properties: paying towards levels in instalments, climbing several at
// once, the top level, the value gauge, the stored keys and what a load reads back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/EventCounter.h"
#include "game/economy/AreaUpgrade.h"
#include "game/economy/GirlUpgrade.h"
#include "game/economy/IncomeUpgrade.h"
#include "tests/game/GameFixture.h"

namespace {

using testing::HasSubstr;
using VX::Managers::Events::EventTypes;

/// BaseValue 10 over three levels: free, 100 for x1.5, 250 for x2.
template <class Property>
Property Make(engine::Engine& engine, const std::string& name) {
    // The name, base value and levels must be set before Reset, which reads the stored progress
    // under that name, checks the level against the table and fills the value. Use a new name for
    // each property within a test, or it takes over the progress stored by an earlier one.
    Property property;
    property.BindTo(engine);
    property.SetName(name);
    property.BaseValue = 10;
    // Each multiplier applies to BaseValue and not to the previous level, so the maximum goes 10,
    // 15, 20.
    property.Levels = {{{0, 1}}, {{100, 1.5f}}, {{250, 2}}};
    property.Reset();
    return property;
}

std::string LevelKey(const std::string& name) {
    return name + "_UpgradableProperty_Level";
}
std::string PaidKey(const std::string& name) {
    return name + "_UpgradableProperty_PartialPaid";
}

// All three upgrade events are counted, so that a test can also show that the other two stayed
// silent.
class UpgradablePropertyTest : public GameFixture<> {
  protected:
    void SetUp() override {
        Boot();
        areaUpgrades.Listen(engine, EventTypes::OnAreaUpgraded);
        girlUpgrades.Listen(engine, EventTypes::OnGirlUpgraded);
        incomeUpgrades.Listen(engine, EventTypes::OnIncomeUpgraded);
    }

    EventCounter areaUpgrades;
    EventCounter girlUpgrades;
    EventCounter incomeUpgrades;
};

TEST_F(UpgradablePropertyTest, TheFirstLevelAsksForTheSecondLevelsCost) {
    const GirlUpgrade girl = Make<GirlUpgrade>(engine, "Fresh");
    EXPECT_EQ(girl.CurrentLevel, 0);
    EXPECT_EQ(girl.getCurrentLevel(), 1) << "levels are shown from 1";
    EXPECT_EQ(girl.MaxValue(), 10.0f);
    EXPECT_EQ(girl.getCurrentValue(), 10.0f) << "a reset fills the value";
    EXPECT_EQ(girl.PercentageValue(), 1.0f);
    EXPECT_TRUE(girl.NextLevelExists());
    // A row's cost is the price of reaching that row: at index 0 the next cost, 100, comes from
    // row 1 and the active cost, 0, from row 0.
    EXPECT_EQ(girl.NextLevelCost(), 100.0f);
    EXPECT_EQ(girl.ActiveLevelCost(), 0.0f);
    EXPECT_EQ(girl.CostLeftToNextLevel(), 100.0f);
    EXPECT_EQ(girl.PercentageLeftToNextLevel(), 1.0f);
    EXPECT_EQ(girl.PercentagePaid(), 0.0f);
}

// A level is climbed while the paid sum is strictly more than the next cost, with one event per
// level. For 400: 400 > 100 leaves 300 at level 1, then 300 > 250 leaves 50 at level 2.
TEST_F(UpgradablePropertyTest, APaymentClimbsEveryLevelItMoreThanCoversAndStoresTheRest) {
    const struct {
        float amount;
        int level;
        float paid;
        float value;
        int events;
    } cases[] = {
        {99, 0, 99, 10, 0},  {100, 0, 100, 10, 0},   // exactly the cost is not more than it
        {120, 1, 20, 15, 1}, {350, 1, 250, 15, 1},   // 250 left is exactly the next cost again
        {400, 2, 50, 20, 2}, {1000, 2, 650, 20, 2},  // past the top the rest stays paid
    };
    for (const auto& c : cases) {
        const std::string name = "Pay" + std::to_string(c.amount);
        GirlUpgrade girl = Make<GirlUpgrade>(engine, name);
        // The counter runs on through the whole test, so it starts again for each case.
        girlUpgrades.count = 0;
        girl.partialPay(c.amount);
        EXPECT_EQ(girl.CurrentLevel, c.level) << c.amount;
        EXPECT_FLOAT_EQ(girl.PartialPaid, c.paid) << c.amount;
        EXPECT_FLOAT_EQ(girl.Value, c.value) << c.amount;
        EXPECT_EQ(girlUpgrades.count, c.events) << c.amount;
        // With -1 as fallback, the cases that stay at level 0 also prove that the level was really
        // written.
        EXPECT_EQ(Store().GetInt(LevelKey(name), -1), c.level) << c.amount;
        EXPECT_FLOAT_EQ(Store().GetFloat(PaidKey(name), -1), c.paid) << c.amount;
    }
}

TEST_F(UpgradablePropertyTest, InstalmentsAddUpAndSettingThePaidSumPaysTheDifference) {
    GirlUpgrade girl = Make<GirlUpgrade>(engine, "Instalments");
    girl.partialPay(60);
    girl.partialPay(30);
    EXPECT_FLOAT_EQ(girl.PartialPaid, 90);
    EXPECT_FLOAT_EQ(girl.PercentagePaid(), 0.9f);
    EXPECT_FLOAT_EQ(girl.PercentageLeftToNextLevel(), 0.1f);
    // Going from 90 to 40 pays a difference of -50, so a paid sum can also be lowered.
    girl.setPartiallyPaid(40);
    EXPECT_FLOAT_EQ(girl.PartialPaid, 40);
    // The percentage is taken of the next level's cost: half of 100 is 50.
    girl.setPartiallyPaidByPercent(0.5f);
    EXPECT_FLOAT_EQ(girl.PartialPaid, 50);
    girl.setPartiallyPaidByPercent(1.2f);
    EXPECT_EQ(girl.CurrentLevel, 1);
    EXPECT_FLOAT_EQ(girl.PartialPaid, 20) << "120 of a cost of 100 leaves 20";
    // After the climb the same paid sum is measured against the next cost, 250, so the share drops
    // to 0.08.
    EXPECT_FLOAT_EQ(girl.PercentagePaid(), 20.0f / 250.0f);
}

TEST_F(UpgradablePropertyTest, TheTopLevelHasNoNextLevel) {
    GirlUpgrade girl = Make<GirlUpgrade>(engine, "Top");
    girl.partialPay(400);
    ASSERT_EQ(girl.CurrentLevel, 2);
    EXPECT_FALSE(girl.NextLevelExists());
    // At the top both cost queries return -1 as a marker, so callers must ask NextLevelExists
    // before using them as amounts.
    EXPECT_EQ(girl.NextLevelCost(), -1.0f);
    EXPECT_EQ(girl.CostLeftToNextLevel(), -1.0f);
    // The share left is 1 here, the same as on a fresh level with nothing paid, so it cannot be
    // used to recognise the top.
    EXPECT_EQ(girl.PercentageLeftToNextLevel(), 1.0f);
    EXPECT_EQ(girl.ActiveLevelCost(), 250.0f);
    EXPECT_EQ(girl.getCurrentLevel(), 3);
    EXPECT_FALSE(girl.Upgrade());
    EXPECT_EQ(girl.CurrentLevel, 2);
    // Both events come from the payment of 400, which climbed two levels.
    EXPECT_EQ(girlUpgrades.count, 2) << "a refused upgrade raises nothing";
}

TEST_F(UpgradablePropertyTest, AnUpgradeNeedsNoPaymentAndKeepsWhatWasPaid) {
    GirlUpgrade girl = Make<GirlUpgrade>(engine, "Free");
    girl.partialPay(30);
    // The value is lowered to 2 first, so that the refill to 15 is visible.
    girl.add(-8);
    EXPECT_TRUE(girl.Upgrade());
    EXPECT_EQ(girl.CurrentLevel, 1);
    EXPECT_FLOAT_EQ(girl.PartialPaid, 30);
    EXPECT_FLOAT_EQ(girl.Value, 15) << "the new level fills the value";
    EXPECT_EQ(Store().GetInt(LevelKey("Free")), 1);
}

// The steps build on each other: 10 - 4 = 6, 6 - 50 stops at 0, 0 + 3 = 3, and 3 + 1000 stops at
// 10.
TEST_F(UpgradablePropertyTest, TheValueStaysBetweenZeroAndTheMaximum) {
    const struct {
        float amount;
        float value;
    } steps[] = {{-4, 6}, {-50, 0}, {3, 3}, {1000, 10}, {0, 10}};
    GirlUpgrade girl = Make<GirlUpgrade>(engine, "Gauge");
    for (const auto& step : steps) {
        girl.add(step.amount);
        EXPECT_FLOAT_EQ(girl.getCurrentValue(), step.value) << step.amount;
    }
    EXPECT_FALSE(Store().HasKey("Gauge_UpgradableProperty_Value")) << "the value is not stored";
}

// Clearing empties the value and stores zeros, while Reset reads those zeros back and fills the
// value for level 0.
TEST_F(UpgradablePropertyTest, ClearStoresTheFirstLevelAndAResetFillsTheValueAgain) {
    GirlUpgrade girl = Make<GirlUpgrade>(engine, "Cleared");
    girl.partialPay(400);
    girl.clear();
    EXPECT_EQ(girl.CurrentLevel, 0);
    EXPECT_EQ(girl.Value, 0.0f);
    EXPECT_EQ(girl.PartialPaid, 0.0f);
    EXPECT_EQ(Store().GetInt(LevelKey("Cleared"), -1), 0);
    EXPECT_EQ(Store().GetFloat(PaidKey("Cleared"), -1), 0.0f);
    girl.Reset();
    EXPECT_EQ(girl.CurrentLevel, 0);
    EXPECT_EQ(girl.PartialPaid, 0.0f);
    EXPECT_EQ(girl.Value, 10.0f);
}

TEST_F(UpgradablePropertyTest, OnlyTheLevelAndThePaidSumAreStoredUnderTheAssetsName) {
    GirlUpgrade girl = Make<GirlUpgrade>(engine, "Keys");
    girl.partialPay(120);
    std::vector<engine::PreferenceEntry> stored;
    for (const engine::PreferenceEntry& entry : Store().Entries()) {
        if (entry.first.starts_with("Keys")) {
            stored.push_back(entry);
        }
    }
    // The whole list is compared, so an additional key under this name fails the test. The level
    // is stored as an integer and the paid sum as a float.
    EXPECT_EQ(stored, (std::vector<engine::PreferenceEntry>{
                          {"Keys_UpgradableProperty_Level", 1},
                          {"Keys_UpgradableProperty_PartialPaid", 20.0f},
                      }));
}

TEST_F(UpgradablePropertyTest, EachPropertyRaisesItsOwnUpgradeEvent) {
    const struct {
        EventTypes event;
        // Each property is built and upgraded inside the call, so its event is raised after the
        // counters were set to zero.
        std::function<bool()> upgrade;
    } cases[] = {
        {EventTypes::OnAreaUpgraded,
         [this] { return Make<AreaUpgrade>(engine, "Area").Upgrade(); }},
        {EventTypes::OnGirlUpgraded,
         [this] { return Make<GirlUpgrade>(engine, "Girl").Upgrade(); }},
        {EventTypes::OnIncomeUpgraded,
         [this] { return Make<IncomeUpgrade>(engine, "Income").Upgrade(); }},
    };
    for (const auto& c : cases) {
        areaUpgrades.count = girlUpgrades.count = incomeUpgrades.count = 0;
        ASSERT_TRUE(c.upgrade());
        EXPECT_EQ(areaUpgrades.count, c.event == EventTypes::OnAreaUpgraded ? 1 : 0);
        EXPECT_EQ(girlUpgrades.count, c.event == EventTypes::OnGirlUpgraded ? 1 : 0);
        EXPECT_EQ(incomeUpgrades.count, c.event == EventTypes::OnIncomeUpgraded ? 1 : 0);
    }
}

// Set up by hand because Make would add three levels. The maximum falls back to the plain base
// value.
TEST_F(UpgradablePropertyTest, WithoutLevelsThereIsNoNextLevelAndNoActiveCost) {
    IncomeUpgrade income;
    income.BindTo(engine);
    income.SetName("Empty");
    income.BaseValue = 7;
    income.Reset();
    EXPECT_EQ(income.MaxValue(), 7.0f);
    EXPECT_FALSE(income.NextLevelExists());
    EXPECT_EQ(income.NextLevelCost(), -1.0f);
    EXPECT_FALSE(income.Upgrade());
    income.partialPay(5);
    // With no level to climb, a payment is simply kept and stored.
    EXPECT_EQ(Store().GetFloat(PaidKey("Empty")), 5.0f);
    // Caught by hand so that the message, which names the property, can be checked as well as the
    // type.
    try {
        income.ActiveLevelCost();
        ADD_FAILURE() << "an empty table has no active level";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Empty: no levels");
    }
}

TEST_F(UpgradablePropertyTest, AStoredLevelOutsideTheTableFailsTheReset) {
    // Written before Make, whose Reset reads the level and throws.
    Store().SetInt(LevelKey("Damaged"), -3);
    try {
        Make<AreaUpgrade>(engine, "Damaged");
        ADD_FAILURE() << "level -3 was read";
    } catch (const std::out_of_range& error) {
        EXPECT_THAT(error.what(), HasSubstr("Damaged: no level -3"));
    }
}

// Has no setup of its own, because the store must be filled before Boot loads the data assets.
class UpgradablePropertyLoadTest : public GameFixture<> {};

TEST_F(UpgradablePropertyLoadTest, TheDataAssetsReadTheStoredProgressWhenLoaded) {
    Store().SetInt(LevelKey("GirlProperty"), 3);
    Store().SetFloat(PaidKey("GirlProperty"), 12.5f);
    Boot();
    GirlUpgrade* girl = GirlUpgrade::Instance(engine);
    ASSERT_NE(girl, nullptr) << "the manager scene loads the property";
    EXPECT_EQ(girl->GetName(), "GirlProperty");
    EXPECT_EQ(girl->CurrentLevel, 3);
    EXPECT_EQ(girl->PartialPaid, 12.5f);
    // Level 3 is an index, so four rows are needed before Levels[3] may be read below.
    ASSERT_GE(girl->Levels.size(), 4u);
    // The expected value is worked out from the asset's own numbers, so rebalancing the data does
    // not break the test.
    EXPECT_EQ(girl->Value, girl->BaseValue * girl->Levels[3].multiplier);
    EXPECT_NE(AreaUpgrade::Instance(engine), nullptr);
    EXPECT_NE(IncomeUpgrade::Instance(engine), nullptr);
}

}  // namespace
