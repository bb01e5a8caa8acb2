// The economy's numbers under a million random operations: earns, spends, steps bought
// on the four upgrade lines, and stored levels and prices replaced as an import would,
// extremes included. After each: the balance is a number from 0 up, a line's level stays
// in its table and its value and price are finite; a step bought never lowers the price.
// Float-to-int conversions on these paths are trapped by the sanitizer preset.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventRunner.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "framework/persistence/CurrencyManager.h"

namespace {

using VX::GameMechanics::IncrementalIdle::UpgradeItemData;
using VX::Managers::MainManager;
using VX::Managers::Events::EventRunner;

constexpr int kOperations = 1'000'000;

class NumbersPropertyTest : public FrameworkFixture {
  protected:
    float Balance() { return MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount; }

    /// An amount as play, imports and broken arithmetic give them.
    float Amount() {
        constexpr float largest = std::numeric_limits<float>::max();
        switch (std::uniform_int_distribution<int>(0, 11)(random)) {
            case 0:
                return 0.0f;
            case 1:
                return std::numeric_limits<float>::denorm_min();
            case 2:
                return std::numeric_limits<float>::min() / 4;  // a denormal
            case 3:
                return 3.4e38f;
            case 4:
                return largest;
            case 5:
                return std::numeric_limits<float>::infinity();
            case 6:
                return std::numeric_limits<float>::quiet_NaN();
            case 7:
                return -std::uniform_real_distribution<float>(0, 1e6f)(random);
            case 8:
                // Any bit pattern, as a stored or imported float may hold.
                return std::bit_cast<float>(static_cast<std::uint32_t>(random()));
            default:
                return std::uniform_real_distribution<float>(0, 1e6f)(random);
        }
    }

    int Level() {
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0:
                return std::numeric_limits<int>::max();
            case 1:
                return std::numeric_limits<int>::min();
            case 2:
                return -std::uniform_int_distribution<int>(1, 100)(random);
            default:
                return std::uniform_int_distribution<int>(0, 1200)(random);
        }
    }

    std::mt19937 random{20261226};
};

TEST_F(NumbersPropertyTest, AMillionRandomOperationsKeepEveryNumberInItsRange) {
    Boot();
    std::vector<UpgradeItemData*> lines;
    for (const char* name : {"IncomeUpgrade", "BuyDancerUpgrade", "MergeUpgrade", "AreaUpgrade"}) {
        lines.push_back(&engine.Assets().Load<UpgradeItemData>(name));
        lines.back()->Initialize();
    }
    int bought = 0;
    int refusedSpends = 0;
    for (int step = 0; step < kOperations; ++step) {
        const float before = Balance();
        UpgradeItemData& line = *lines[random() % lines.size()];
        const std::string what = "operation " + std::to_string(step);
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
            case 0:
            case 1:
            case 2:
                EventRunner::EarnCurrency(engine, 0, Amount(), false);
                break;
            case 3:
            case 4: {
                const float amount = Amount();
                if (EventRunner::SpendCurrency(engine, 0, amount, false)) {
                    ASSERT_LE(Balance(), before) << what << ": a spend of " << amount;
                } else {
                    ++refusedSpends;
                    ASSERT_EQ(Balance(), before) << what << ": a refused spend of " << amount;
                }
                break;
            }
            case 5:
            case 6:
            case 7: {
                const float price = line.CurrentPrice();
                const int level = line.currentLevel;
                if (line.Upgrade()) {
                    ++bought;
                    ASSERT_EQ(line.currentLevel, level + 1) << what;
                    ASSERT_LE(Balance(), before) << what;
                }
                ASSERT_GE(line.CurrentPrice(), price) << what << ": the price fell";
                break;
            }
            case 8:
                Store().SetInt(line.name + "lvl", Level());
                line.Initialize();
                break;
            default:
                Store().SetFloat(line.name + "Price", Amount());
                line.Initialize();
                break;
        }
        const float balance = Balance();
        ASSERT_TRUE(std::isfinite(balance) && balance >= 0) << what << ": balance " << balance;
        for (const UpgradeItemData* each : lines) {
            ASSERT_GE(each->currentLevel, 0) << what << ": " << each->name;
            ASSERT_LE(each->currentLevel, each->maxLevel) << what << ": " << each->name;
            ASSERT_TRUE(std::isfinite(each->value)) << what << ": " << each->name;
            const float price = each->CurrentPrice();
            ASSERT_TRUE(std::isfinite(price) && price >= 0) << what << ": " << each->name;
            ASSERT_GE(each->Progression(), 0.0f);
            ASSERT_LE(each->Progression(), 1.0f);
        }
    }
    // The run did reach both sides of every check.
    EXPECT_GT(bought, 1000);
    EXPECT_GT(refusedSpends, 1000);
}

}  // namespace
