// Upgrade lines bought with the money: prices that grow by a rounded step or follow
// a list, the value along its curve, the stored level and price, and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Haptics.h"
#include "framework/FrameworkFixture.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventRunner.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "framework/persistence/CurrencyManager.h"
#include "framework/persistence/SettingsManager.h"

namespace {

using VX::GameMechanics::IncrementalIdle::UpgradeItemData;
using VX::Managers::MainManager;
using VX::Managers::Events::EventRunner;

class UpgradeItemDataTest : public FrameworkFixture {
  protected:
    void SetUp() override { Boot(); }

    UpgradeItemData& Line(const char* asset) {
        auto& line = engine.Assets().Load<UpgradeItemData>(asset);
        line.Initialize();
        return line;
    }
    float Money() {
        return MainManager::Instance(engine).CurrencyManager().currencies.at(0).currencyAmount;
    }
    void Earn(float amount) { EventRunner::EarnCurrency(engine, 0, amount, false); }
};

TEST_F(UpgradeItemDataTest, AFreshLineStartsAtLevelZeroAndItsStartPrice) {
    const UpgradeItemData& income = Line("IncomeUpgrade");
    EXPECT_EQ(income.currentLevel, 0);
    EXPECT_EQ(income.CurrentPrice(), 50.0f);
    EXPECT_EQ(income.value, 1.0f);
    EXPECT_EQ(income.Progression(), 0.0f);
    EXPECT_EQ(Line("BuyDancerUpgrade").CurrentPrice(), 10.0f);
    EXPECT_EQ(Line("AreaUpgrade").CurrentPrice(), 1000.0f);
}

TEST_F(UpgradeItemDataTest, AStepSpendsTheExactPriceRaisesValueAndStoresLevelAndPrice) {
    UpgradeItemData& income = Line("IncomeUpgrade");
    int levelUps = 0;
    income.OnLevelUp = [&] { ++levelUps; };
    Earn(49);
    EXPECT_FALSE(income.Upgrade()) << "one short of the price";
    EXPECT_EQ(income.currentLevel, 0);
    EXPECT_EQ(Money(), 49.0f);
    Earn(1);
    EXPECT_TRUE(income.Upgrade()) << "money exactly equal to the price is enough";
    EXPECT_EQ(Money(), 0.0f);
    EXPECT_EQ(income.currentLevel, 1);
    EXPECT_FLOAT_EQ(income.value, 3.0f) << "+2 income a level";
    EXPECT_EQ(income.CurrentPrice(), 130.0f);
    EXPECT_EQ(Store().GetInt("Incomelvl"), 1);
    EXPECT_EQ(Store().GetFloat("IncomePrice"), 130.0f);
    EXPECT_EQ(levelUps, 1);
    ASSERT_EQ(engine.Haptics().Pulses().size(), 1u);
    EXPECT_EQ(engine.Haptics().Pulses()[0].kind, engine::HapticType::Success);

    UpgradeItemData& again = Line("IncomeUpgrade");
    EXPECT_EQ(again.currentLevel, 1) << "a repeated Initialize reads the same";
    EXPECT_EQ(again.CurrentPrice(), 130.0f);
}

TEST_F(UpgradeItemDataTest, ThePriceGrowsByTheStepRoundedHalfToEven) {
    const struct {
        float costPerUpdate;
        float after;
    } cases[] = {{2.5f, 12}, {3.5f, 14}, {-2.5f, 8}, {2.4f, 12}, {2.6f, 13}, {6, 16}};
    for (const auto& c : cases) {
        UpgradeItemData line;
        line.BindTo(engine);
        line.name = "Rounding" + std::to_string(c.costPerUpdate);
        line.maxLevel = 10;
        line.startPrice = 10;
        line.costPerUpdate = c.costPerUpdate;
        line.Initialize();
        Earn(10);
        ASSERT_TRUE(line.Upgrade());
        EXPECT_EQ(line.CurrentPrice(), c.after) << c.costPerUpdate;
    }
}

TEST_F(UpgradeItemDataTest, ManualPricesFollowTheListAndTheTopLevelSellsNothing) {
    UpgradeItemData& area = Line("AreaUpgrade");
    Earn(1000 + 12000 + 120000 + 1200000 + 5);
    for (const float price : {1000.0f, 12000.0f, 120000.0f, 1200000.0f}) {
        EXPECT_EQ(area.CurrentPrice(), price);
        const float before = Money();
        ASSERT_TRUE(area.Upgrade());
        EXPECT_EQ(Money(), before - price);
    }
    EXPECT_EQ(area.currentLevel, 4);
    EXPECT_EQ(area.Progression(), 1.0f);
    EXPECT_FALSE(area.Upgrade()) << "the maximum level";
    EXPECT_EQ(Money(), 5.0f);
    EXPECT_EQ(area.CurrentPrice(), 1200000.0f) << "past the list, the last price still reads";
}

TEST_F(UpgradeItemDataTest, ResetStoresTheStartButLeavesTheLineUntilItIsReadAgain) {
    UpgradeItemData& dancer = Line("BuyDancerUpgrade");
    Earn(10);
    ASSERT_TRUE(dancer.Upgrade());
    dancer.ResetData();
    EXPECT_EQ(Store().GetInt("BuyDancerlvl"), 0);
    EXPECT_EQ(Store().GetFloat("BuyDancerPrice"), 10.0f);
    EXPECT_EQ(dancer.currentLevel, 1);
    EXPECT_EQ(dancer.CurrentPrice(), 16.0f);
    dancer.Initialize();
    EXPECT_EQ(dancer.currentLevel, 0);
    EXPECT_EQ(dancer.CurrentPrice(), 10.0f);
}

TEST_F(UpgradeItemDataTest, WithVibrationOffAStepPlaysNoPulse) {
    MainManager::Instance(engine).SettingsManager().ChangeVib(false);
    UpgradeItemData& dancer = Line("BuyDancerUpgrade");
    Earn(10);
    ASSERT_TRUE(dancer.Upgrade());
    EXPECT_TRUE(engine.Haptics().Pulses().empty());
}

}  // namespace
