// Every second of game time each dancer earns by its base, its best dance bonus,
// the income line and the boost, credited when its label has risen.
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "game/dance/DanceDataElement.h"
#include "game/economy/IncomeController.h"
#include "tests/game/FloorFixture.h"

namespace {

using VX::Managers::Events::EventTypes;

// Follows a dancer's earning from the income signal to the stored currency. The parameterized
// cases send the signal by hand to check the amount alone, while the other tests let game time run
// to check when signals come, when they are credited and which income value they carry.
struct Earning {
    float baseEarning;
    float danceBonusPercent;
    float incomeValue;
    bool boosted;
    float expected;
};

class EarningTest : public FloorFixture, public ::testing::WithParamInterface<Earning> {};

TEST_P(EarningTest, FollowsTheFormula) {
    const Earning& row = GetParam();
    StartClub();
    Game::Dancer& dancer = *Floor().Dancers()[0];
    dancer.baseEarning = row.baseEarning;
    Game::DanceDataElement dance(row.danceBonusPercent, Game::Dances::Dance2, "Test", 0, "", 1.5f,
                                 nullptr);
    dancer.PlayAnimationAtTime(dance, 0, 1);
    if (row.boosted) {
        // The boost has to be on before the signal goes out, as the earning checked below is the
        // one that signal produces.
        Raise(EventTypes::OnDoubleTapStart);
    }

    VX::Managers::Events::FloatArgs args(row.incomeValue);
    dancer.incomeSignal(args);

    EXPECT_FLOAT_EQ(dancer.EarningValue(), row.expected);
}

// The bonuses add up before they multiply the base, and an income value of 1 adds nothing. For the
// first row: 2 * (1 + 25/100 + (11 - 1)/100) = 2.7, and the boost doubles it to 5.4. For the last:
// 420 * (1 + 2 + 3) = 2520.
INSTANTIATE_TEST_SUITE_P(Cases, EarningTest,
                         ::testing::Values(Earning{2, 25, 11, false, 2.7f},
                                           Earning{2, 25, 11, true, 5.4f},
                                           Earning{1, 0, 1, false, 1.0f},
                                           Earning{420, 200, 301, false, 2520.0f}));

class IncomeTest : public FloorFixture {};

TEST_F(IncomeTest, EachSecondEarnsOncePerDancerAndCreditsWhenTheLabelEnds) {
    StorePoints({{0, 1}, {1, 2}});
    StartClub();
    const float start = Store().GetFloat("Currency0");

    Seconds(1.0);
    EXPECT_FLOAT_EQ(Store().GetFloat("Currency0"), start) << "the labels are still rising";
    Seconds(1.0);
    // 1 + 3.5 from the first signal, at 1 s of play, credited 1 s later.
    EXPECT_FLOAT_EQ(Store().GetFloat("Currency0"), start + 4.5f);
    Seconds(3.0);
    // At 5 s the signals of seconds 1 to 4 are credited; the labels of the fifth are still rising.
    EXPECT_FLOAT_EQ(Store().GetFloat("Currency0"), start + 4 * 4.5f);
}

TEST_F(IncomeTest, AnIncomeUpgradeChangesTheNextSignalOnly) {
    StartClub();
    Seconds(0.5);
    auto& line =
        engine.Assets().Load<VX::GameMechanics::IncrementalIdle::UpgradeItemData>("IncomeLine");
    line.value = 51;
    auto& income =
        *Level::Active(engine).GetObject().GetComponentInChildren<Game::IncomeController>();
    // Changing the line's value is not enough: the controller keeps its old income value until the
    // upgrade event.
    ASSERT_FLOAT_EQ(income.IncomeValue(), 1.0f);

    Raise(EventTypes::OnIncomeUpgraded);
    // Reaches 1.1 s of play, just past the first signal, which now gives 1 * (1 + 50/100) = 1.5.
    Seconds(0.6);

    EXPECT_FLOAT_EQ(income.IncomeValue(), 51.0f);
    EXPECT_FLOAT_EQ(Floor().Dancers()[0]->EarningValue(), 1.5f);
}

TEST_F(IncomeTest, APausedGameEarnsNothing) {
    StartClub();
    engine.GetClock().SetTimeScale(0);
    Seconds(5);

    // An earning of zero means no signal reached the dancer, since even the plainest one gives 1.
    EXPECT_FLOAT_EQ(Floor().Dancers()[0]->EarningValue(), 0.0f);
}

}  // namespace
