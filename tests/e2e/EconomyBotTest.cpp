// The economy's playtest: a bot plays half an hour of game time on the real data,
// pressing each second every upgrade button it can and the next dance's button, and
// must reach the third area. Its money and area per minute go to the test's output.
// Like a player, it raises income only while a step pays for itself within a minute:
// bought at every chance, the income line takes all the money.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/UserInterface.h"
#include "framework/core/MainManager.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "framework/persistence/CurrencyManager.h"
#include "game/economy/TapTapController.h"
#include "game/floor/AreaController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/Level.h"
#include "tests/game/GameFixture.h"
#include "tests/support/ClubBot.h"

namespace {

constexpr int framesPerSecond = 60;
constexpr int minutes = 30;
const std::vector<std::string> upgradeButtons{"AreaButton", "MergeButton", "BuyDancerButton"};
/// Each income step adds this share of the floor's base earnings.
constexpr float incomeStepShare = 0.02f;
constexpr float paybackSeconds = 60;

class EconomyBot : public GameFixture<> {
  protected:
    /// Clicks the visible element `name` when its group lets it be pressed; one frame.
    bool Click(const std::string& name) {
        if (!test_support::PressIfPressable(engine, name)) {
            return false;
        }
        Frame();
        return true;
    }

    /// One second of play: the presses, then the rest of the second.
    void PlayOneSecond() {
        int used = 0;
        for (const std::string& name : upgradeButtons) {
            used += Click(name) ? 1 : 0;
        }
        if (IncomeStepPaysBack()) {
            used += Click("IncomeButton") ? 1 : 0;
        }
        const std::string dance = test_support::NextLockedDance(engine);
        if (!dance.empty() && Click("DancesTab")) {
            ++used;
            used += Click(dance) ? 1 : 0;
            used += Click("UpgradesTab") ? 1 : 0;
        }
        for (; used < framesPerSecond; ++used) {
            Frame();
        }
    }

    bool IncomeStepPaysBack() {
        float baseEarnings = 0;
        for (const auto& dancer : Level::Active(engine).Dancers().Dancers()) {
            baseEarnings += dancer->baseEarning;
        }
        auto& income =
            engine.Assets().Load<VX::GameMechanics::IncrementalIdle::UpgradeItemData>("IncomeLine");
        return income.CurrentPrice() <= paybackSeconds * incomeStepShare * baseEarnings;
    }

    void Frame() {
        Steps(1);
        boostedFrames += Boosted() ? 1 : 0;
        ++frames;
    }

    bool Boosted() {
        return Level::Active(engine)
            .GetObject()
            .GetComponentInChildren<Game::TapTapController>()
            ->DoubleActive();
    }

    int boostedFrames = 0;
    int frames = 0;
};

TEST_F(EconomyBot, ReachesTheThirdAreaInHalfAnHour) {
    Boot(90);
    engine.Ui().Pointer().Press({360, 900});
    engine.Ui().Pointer().Release({360, 900});
    Steps(1);
    ASSERT_TRUE(Level::Active(engine).Dancers().GameStarted());

    std::printf("minute  money       area  dancers  next dance\n");
    for (int minute = 1; minute <= minutes; ++minute) {
        for (int second = 0; second < 60; ++second) {
            PlayOneSecond();
        }
        std::printf(
            "%6d  %10.1f  %4d  %7zu  %s\n", minute,
            VX::Managers::MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount,
            Level::Active(engine).Areas().AreaLevel() + 1,
            Level::Active(engine).Dancers().Dancers().size(),
            test_support::NextLockedDance(engine).c_str());
    }
    std::printf("boost on %.0f%% of the time\n", 100.0 * boostedFrames / frames);

    EXPECT_GE(Level::Active(engine).Areas().AreaLevel(), 2) << "the third area is area level 2";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0U);
}

}  // namespace
