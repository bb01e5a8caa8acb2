// Upgrade lines bought with the money: prices that grow by a rounded step or follow
// a list, the value along its curve, the stored level and price, and the refusals.
#include <gmock/gmock.h>

#include <fstream>

#include <limits>
#include <string>

#include "engine/data/DataError.h"
#include "engine/data/DataLoader.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "framework/FrameworkFixture.h"
#include "framework/audio/SettingsManager.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventRunner.h"
#include "framework/hub/FrameworkTypes.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "framework/persistence/CurrencyManager.h"
#include "tests/support/ScratchFolder.h"

namespace {

using VX::GameMechanics::IncrementalIdle::UpgradeItemData;
using VX::Managers::MainManager;
using VX::Managers::Events::EventRunner;

// Exercises upgrade lines without any button: a line is loaded or built in code, money is earned,
// Upgrade is called, and the level, price, value and stored entries are compared. Level and price
// live both in the line and in the preference store, and Initialize is what copies them from the
// store into the line, so a test that plants stored values does so before it fetches the line. The
// load test at the end uses no booted hub; it writes its own data files and reads them through an
// engine of its own.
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

// Nothing is stored yet, so level and price fall back to the authored start. Progression is 0 at
// level zero and reaches 1 at the top level.
TEST_F(UpgradeItemDataTest, AFreshLineStartsAtLevelZeroAndItsStartPrice) {
    const UpgradeItemData& income = Line("IncomeUpgrade");
    EXPECT_EQ(income.currentLevel, 0);
    EXPECT_EQ(income.CurrentPrice(), 50.0f);
    EXPECT_EQ(income.value, 1.0f);
    EXPECT_EQ(income.Progression(), 0.0f);
    EXPECT_EQ(Line("BuyDancerUpgrade").CurrentPrice(), 10.0f);
    EXPECT_EQ(Line("AreaUpgrade").CurrentPrice(), 1000.0f);
}

// 49 against a price of 50 is refused with nothing spent; one more buys the step and leaves
// exactly 0. The price then grows by 80 to 130 and the value from 1 to 3.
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
    // The keys start with the line's name, "Income", and not with the asset name "IncomeUpgrade".
    EXPECT_EQ(Store().GetInt("Incomelvl"), 1);
    EXPECT_EQ(Store().GetFloat("IncomePrice"), 130.0f);
    EXPECT_EQ(levelUps, 1);
    // One pulse after a refusal and a sale also shows that the refused attempt played none.
    ASSERT_EQ(engine.Haptics().Pulses().size(), 1u);
    EXPECT_EQ(engine.Haptics().Pulses()[0].kind, engine::HapticType::LightImpact)
        << "a step bought is a tick unless its line asks for more";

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
        // A name per case keeps the stored level and price of one line from being read by the
        // next.
        line.name = "Rounding" + std::to_string(c.costPerUpdate);
        line.maxLevel = 10;
        line.startPrice = 10;
        line.costPerUpdate = c.costPerUpdate;
        line.Initialize();
        // Exactly the start price, so each sale empties the purse again for the next case.
        Earn(10);
        ASSERT_TRUE(line.Upgrade());
        EXPECT_EQ(line.CurrentPrice(), c.after) << c.costPerUpdate;
    }
}

TEST_F(UpgradeItemDataTest, ManualPricesFollowTheListAndTheTopLevelSellsNothing) {
    UpgradeItemData& area = Line("AreaUpgrade");
    // The sum of the four listed prices plus 5. These whole numbers are small enough for a float
    // to hold exactly, so the equality checks on the money are sound.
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
    // Level 4 has no entry in a list indexed from 0 to 3, so the read must stop at the last price.
    EXPECT_EQ(area.CurrentPrice(), 1200000.0f) << "past the list, the last price still reads";
}

// ResetData writes level 0 and price 10 to the store, while the line in memory stays at level 1
// and 16. Code that resets a line must call Initialize before relying on its fields.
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

// The setting silences the pulse but must not block the sale.
TEST_F(UpgradeItemDataTest, WithVibrationOffAStepPlaysNoPulse) {
    MainManager::Instance(engine).SettingsManager().ChangeVib(false);
    UpgradeItemData& dancer = Line("BuyDancerUpgrade");
    Earn(10);
    ASSERT_TRUE(dancer.Upgrade());
    EXPECT_TRUE(engine.Haptics().Pulses().empty());
}

TEST_F(UpgradeItemDataTest, StoredLevelsAndPricesOutsideTheirRangeReadIntoItWithAWarning) {
    struct Case {
        const char* line;
        int level;
        float price;
        int levelRead;
        float priceRead;
        // Part of the expected warning, or null where the stored values are in range and must be
        // read without one.
        const char* warned;
    };
    // Levels are clamped to the range from 0 to the line's maximum, and a manual line takes its
    // price from the list at the clamped level. A negative price falls back to the start price,
    // with the level kept. 3.4e38 is huge but still a finite float, so it is accepted; 210 is
    // simply 50 plus two steps of 80.
    const Case cases[] = {
        {"AreaUpgrade", 2147483647, 0, 4, 1200000, "\"Arealvl\" holds level 2147483647"},
        {"AreaUpgrade", -3, 0, 0, 1000, "\"Arealvl\" holds level -3"},
        {"BuyDancerUpgrade", 3, -1e30f, 3, 10, "\"BuyDancerPrice\" holds"},
        {"MergeUpgrade", 1001, 3.4e38f, 1000, 3.4e38f, "\"Mergelvl\" holds level 1001"},
        {"IncomeUpgrade", 2, 210, 2, 210, nullptr},
    };
    for (const Case& c : cases) {
        // The log keeps growing across the cases, so only the difference counts for this one.
        const std::size_t warningsBefore = log.Count(engine::LogLevel::Warning);
        // Cuts the asset name before "Up" to get the key prefix: "BuyDancerUpgrade" becomes
        // "BuyDancer".
        const std::string name = std::string(c.line).substr(0, std::string(c.line).find("Up"));
        Store().SetInt(name + "lvl", c.level);
        Store().SetFloat(name + "Price", c.price);
        const UpgradeItemData& line = Line(c.line);
        EXPECT_EQ(line.currentLevel, c.levelRead) << c.line;
        EXPECT_EQ(line.CurrentPrice(), c.priceRead) << c.line;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) - warningsBefore, c.warned ? 1u : 0u)
            << c.line;
        if (c.warned) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warned)) << c.line;
        }
    }
}

// Spending a negative price would add money. The stored -1e30 must be replaced by the start price
// of 10, which the refusal at 0 and the sale at exactly 10 confirm.
TEST_F(UpgradeItemDataTest, ANegativeStoredPriceNeverPaysTheBuyer) {
    Store().SetFloat("BuyDancerPrice", -1e30f);
    UpgradeItemData& dancer = Line("BuyDancerUpgrade");
    EXPECT_FALSE(dancer.Upgrade()) << "no money, and the price is the start price again";
    EXPECT_EQ(Money(), 0.0f);
    Earn(10);
    ASSERT_TRUE(dancer.Upgrade());
    EXPECT_EQ(Money(), 0.0f);
}

// 3e38 + 1e38 exceeds the largest float, about 3.4028e38, and would become infinity. The price is
// held at that maximum instead, both in the line and in the store.
TEST_F(UpgradeItemDataTest, APriceAtTheTopOfTheFloatsStaysThereInsteadOfBecomingInfinite) {
    UpgradeItemData line;
    line.BindTo(engine);
    line.name = "Steep";
    line.maxLevel = 10;
    line.startPrice = 3e38f;
    line.costPerUpdate = 1e38f;
    line.Initialize();
    Earn(3e38f);
    ASSERT_TRUE(line.Upgrade());
    EXPECT_EQ(line.CurrentPrice(), std::numeric_limits<float>::max());
    EXPECT_EQ(Store().GetFloat("SteepPrice"), std::numeric_limits<float>::max());
}

TEST(UpgradeItemDataLoadTest, AuthoredLinesThatWouldDivideByZeroOrLetAPriceFallFailTheLoad) {
    struct Case {
        std::string fields;
        // Empty when the fields must load without an error.
        std::string error;
    };
    // A list may be longer than maxLevel and may repeat a price, so [5, 5, 9] loads for two
    // levels. It may not be shorter or fall, and entries are counted from 0, so the 4 in [5, 4] is
    // entry 1.
    const Case cases[] = {
        {R"("maxLevel": 0)", "\"maxLevel\" must be 1 or more, got 0"},
        {R"("maxLevel": -2)", "\"maxLevel\" must be 1 or more, got -2"},
        {R"("maxLevel": 3, "costPerUpdate": -1)", "\"costPerUpdate\" must be finite and 0 or more"},
        {R"("maxLevel": 3, "startPrice": -5)", "\"startPrice\" must be a finite price"},
        {R"("maxLevel": 3, "IsManuelPricing": true, "Prices": [1, 2])",
         "\"Prices\" needs an entry for each of the 3 levels, has 2"},
        {R"("maxLevel": 2, "IsManuelPricing": true, "Prices": [5, 4])",
         "\"Prices\" entry 1 must be a finite price, 0 or more, and not below the one before"},
        {R"("maxLevel": 2, "IsManuelPricing": true, "Prices": [5, 5, 9])", ""},
        {R"("maxLevel": 1)", ""},
    };
    test_support::ScratchFolder folder("danceclub-upgrade-data");
    std::filesystem::create_directories(folder / "assets");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::ofstream(folder / ("assets/Line" + std::to_string(i) + ".json"))
            << R"({"type": "UpgradeItemData", "name": "Line", )" << cases[i].fields << "}";
    }
    // The echo setting is static, shared by the whole test program, so it is switched back on at
    // the end.
    engine::Log::SetEchoToStderr(false);
    engine::TypeRegistry types;
    // The loader looks up the "type" named in each file here, so the framework types are
    // registered before any load.
    VX::RegisterFrameworkTypes(types);
    engine::Engine engine(std::make_unique<engine::MemoryPreferenceStore>());
    engine.Assets().SetSource(std::make_unique<engine::DataLoader>(folder.Root(), types));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "Line" + std::to_string(i);
        std::string error;
        try {
            engine.Assets().Load(name);
        } catch (const engine::DataError& failure) {
            // The message is kept and checked after the catch, so one failed load does not stop
            // the remaining cases.
            error = failure.what();
        }
        if (cases[i].error.empty()) {
            EXPECT_EQ(error, "") << cases[i].fields;
        } else {
            // The error must open with the path of the file at fault, so an author can tell which
            // asset to correct.
            EXPECT_THAT(error, ::testing::StartsWith("assets/" + name + ".json: "));
            EXPECT_THAT(error, ::testing::HasSubstr(cases[i].error));
        }
    }
    engine::Log::SetEchoToStderr(true);
}

}  // namespace
