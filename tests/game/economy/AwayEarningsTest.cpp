// Away time inside one run: the program stopped between two frames (as a platform stops a
// hidden game) earns like an absence between runs; a clock set back earns nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/UserInterface.h"
#include "framework/core/MainManager.h"
#include "framework/persistence/CurrencyManager.h"
#include "game/economy/AwayEarnings.h"
#include "game/menu/AwayPanel.h"
#include "tests/game/GameFixture.h"

namespace {

constexpr std::int64_t kStart = 1800000000;

class AwayInOneRun : public GameFixture<> {
  protected:
    void SetUp() override {
        engine.GetWallClock().StartAt(kStart);
        Boot(90);
        engine.Ui().Pointer().Press({360, 900});
        engine.Ui().Pointer().Release({360, 900});
        Seconds(1);
    }

    Game::AwayPanel& Panel() { return *engine.FindAll<Game::AwayPanel>(true).front(); }
    std::int64_t Stored() { return *engine.FindFirstActive<Game::AwayEarnings>()->StoredMoment(); }
    float Money() {
        return VX::Managers::MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount;
    }
};

TEST_F(AwayInOneRun, AStopBetweenTwoFramesIsTimeAway) {
    ASSERT_FALSE(Panel().GetObject().IsActiveSelf()) << "a first run has been nowhere";
    const float rate = 1.0f;  // one level-1 dancer on a fresh floor
    engine.GetWallClock().Stop(600);
    Steps(1);
    EXPECT_TRUE(Panel().GetObject().IsActiveSelf());
    EXPECT_EQ(Panel().Pending(), 600 * 0.5f * rate);
    EXPECT_EQ(Stored(), kStart + 2 + 600) << "written again as the run goes on";

    // A second stop while the panel is still up adds to what waits, each held by the cap.
    engine.GetWallClock().Stop(3 * 3600);
    Steps(1);
    EXPECT_EQ(Panel().Pending(), (600 + 7200) * 0.5f * rate);
    EXPECT_EQ(Stored(), kStart + 2 + 600 + 3 * 3600);
}

TEST_F(AwayInOneRun, ACollectedCreditArrivesWithTheLabel) {
    engine.GetWallClock().Stop(3600 - 2);
    Seconds(0.5);
    const float before = Money();
    Panel().Collect();
    EXPECT_EQ(Panel().Pending(), 0);
    Steps(30);
    EXPECT_LT(Money() - before, 1800) << "still on its way";
    Seconds(1);
    EXPECT_GE(Money() - before, 1800);
    EXPECT_LT(Money() - before, 1800 + 3) << "the label and a few ordinary earnings";
}

TEST_F(AwayInOneRun, TheMomentIsWrittenEveryHalfMinuteWhileTheGameRuns) {
    const std::int64_t first = Stored();
    EXPECT_LE(first, kStart + 2) << "written as the run started";
    Seconds(static_cast<double>(first + 29 - engine.GetWallClock().Now()));
    EXPECT_EQ(Stored(), first) << "not yet";
    Seconds(2);
    EXPECT_EQ(Stored(), first + 30);
    EXPECT_FALSE(Panel().GetObject().IsActiveSelf()) << "running is not being away";
}

TEST_F(AwayInOneRun, AClockSetBackEarnsNothingAndResetsTheMoment) {
    engine.GetWallClock().StartAt(kStart - 5000);
    Steps(1);
    EXPECT_EQ(Stored(), kStart - 5000);
    EXPECT_FALSE(Panel().GetObject().IsActiveSelf());
    // Going forward again from there is not away time.
    engine.GetWallClock().StartAt(kStart - 4990);
    Steps(1);
    EXPECT_FALSE(Panel().GetObject().IsActiveSelf());
}

TEST_F(AwayInOneRun, AClockJumpingForwardAndBackEarnsNothingWhileTheMachineRuns) {
    const std::int64_t start = engine.GetWallClock().Now();
    for (int jump = 0; jump < 3; ++jump) {
        engine.GetWallClock().StartAt(start + 7200);
        Steps(1);
        engine.GetWallClock().StartAt(start + jump + 1);
        Steps(1);
    }
    EXPECT_FALSE(Panel().GetObject().IsActiveSelf());
    EXPECT_EQ(Panel().Pending(), 0);
    EXPECT_EQ(engine.FindFirstActive<Game::AwayEarnings>()->PendingSeconds(), 0);
    EXPECT_EQ(engine.Preferences().GetString(Game::AwayEarnings::highestKey),
              std::to_string(start + 7200))
        << "the latest moment stays";
    // A real stop from there (the clock reads start + 3) earns only what reaches past the
    // latest moment.
    engine.GetWallClock().Stop(7200 - 3 + 600);
    Steps(1);
    EXPECT_EQ(Panel().Pending(), 600 * 0.5f);
}

}  // namespace
