// The upgrade lines' assets are named after what they are, while their stored keys
// come from their `name` fields: a game saved before the assets had these names loads
// the same levels and prices.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Engine.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "game/floor/AreaController.h"
#include "tests/game/FloorFixture.h"

namespace {

struct StoredLine {
    const char* asset;
    const char* levelKey;
    int level;
    const char* priceKey;
    float price;
    /// The price the line asks after the load: the stored one, or the authored table's.
    float expectedPrice;
};

class UpgradeLinesTest : public FloorFixture, public ::testing::WithParamInterface<StoredLine> {};

TEST_P(UpgradeLinesTest, ASaveMadeUnderTheOldKeysLoadsTheSame) {
    const StoredLine& row = GetParam();
    Store().SetInt(row.levelKey, row.level);
    Store().SetFloat(row.priceKey, row.price);

    BootToFloor();

    const auto& line =
        engine.Assets().Load<VX::GameMechanics::IncrementalIdle::UpgradeItemData>(row.asset);
    EXPECT_EQ(line.name + "lvl", row.levelKey);
    EXPECT_EQ(line.currentLevel, row.level);
    EXPECT_FLOAT_EQ(line.CurrentPrice(), row.expectedPrice);
    EXPECT_EQ(Store().GetInt(row.levelKey), row.level) << "the load rewrites nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UpgradeLinesTest,
    ::testing::Values(StoredLine{"BuyDancerLine", "BuyDancerlvl", 3, "BuyDancerPrice", 28, 28},
                      StoredLine{"MergeLine", "Mergelvl", 2, "MergePrice", 65, 65},
                      StoredLine{"IncomeLine", "Incomelvl", 7, "IncomePrice", 610, 610},
                      StoredLine{"AreaLine", "Arealvl", 2, "AreaPrice", 5, 120000}),
    [](const auto& info) { return std::string(info.param.asset); });

using StoredAreaTest = FloorFixture;

TEST_F(StoredAreaTest, TheStoredAreaLevelPicksTheArea) {
    Store().SetInt("Arealvl", 2);

    BootToFloor();

    EXPECT_EQ(Areas().AreaLevel(), 2);
}

}  // namespace
