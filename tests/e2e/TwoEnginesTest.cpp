// Two engines in one process, each running the real game from its manager scene and
// stepped in turn: neither ever sees the other's hub, money or delays.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "framework/audio/HapticController.h"
#include "framework/core/MainManager.h"
#include "framework/core/VXBehaviour.h"
#include "framework/events/EventRunner.h"
#include "framework/menu/CurrencyDropManager.h"
#include "framework/menu/CurrencyUI.h"
#include "framework/menu/GamePanel.h"
#include "framework/menu/MenuManager.h"
#include "framework/persistence/CurrencyManager.h"
#include "framework/utility/Delayer.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::EventRunner;
using VX::Utility::Delayer;

/// One game, started the way every platform starts it, with its own store and engine.
struct Club {
    // Both members are already built when this body runs; the data is checked before the engine is
    // started on it.
    Club() {
        boot.CheckData(DANCECLUB_SOURCE_DATA_DIR);
        boot.Start(engine);
    }

    // Looked up anew on each call, so a test sees whichever hub belongs to this engine at that
    // moment.
    MainManager& Hub() { return MainManager::Instance(engine); }
    float Money() { return Hub().CurrencyManager().At(0).currencyAmount; }
    std::string Shown() {
        return Hub().MenuManager().GamePanel().CurrencyPanel(0).CurrencyAmountText().GetText();
    }

    // Before the engine, which it must outlive.
    danceclub::Boot boot;
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
};

class TwoEnginesTest : public ::testing::Test {
  protected:
    // Both clubs have booted by the time this body runs, as members are initialised first. The two
    // seconds played here take each game from its start-up scene to a running hub, which the tests
    // use without further waiting.
    TwoEnginesTest() {
        engine::Log::SetEchoToStderr(false);
        Alternate(120);
    }
    // The echo switch belongs to the whole process, so it is turned back on for the tests that
    // follow.
    ~TwoEnginesTest() override { engine::Log::SetEchoToStderr(true); }

    /// `frames` frames of 1/60 s for each club, one frame of each in turn.
    void Alternate(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Stepping in turn, rather than one club to its end and then the other, lets state
            // leaked by one frame reach the other club's very next frame.
            for (auto& club : clubs) {
                club->engine.Step(1.0 / 60.0);
            }
        }
    }

    Club& First() { return *clubs[0]; }
    Club& Second() { return *clubs[1]; }

    std::array<std::unique_ptr<Club>, 2> clubs{std::make_unique<Club>(), std::make_unique<Club>()};
    // Declared after `clubs`, so it is built once both have booted and its counts leave out what
    // booting logged.
    engine::LogCapture log;
};

TEST_F(TwoEnginesTest, EachHasItsOwnHubAndSingletonsInItsOwnScenes) {
    MainManager& first = First().Hub();
    MainManager& second = Second().Hub();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(&first.GetEngine(), &First().engine);
    EXPECT_EQ(&second.GetEngine(), &Second().engine);
    // Asked again after the second's hub was fetched: a single cached instance would have been
    // replaced by then.
    EXPECT_EQ(&First().Hub(), &first) << "asking the second did not change the first's";

    auto& firstHaptics = VX::Utility::HapticController::Instance(First().engine);
    auto& secondHaptics = VX::Utility::HapticController::Instance(Second().engine);
    EXPECT_NE(&firstHaptics, &secondHaptics);
    EXPECT_EQ(&firstHaptics.GetEngine(), &First().engine);

    const auto& firstPass = VX::VXBehaviour::SceneMonos(First().engine);
    // An empty list would let the loop below pass without checking a single behaviour.
    ASSERT_FALSE(firstPass.empty());
    for (const auto& behaviour : firstPass) {
        ASSERT_TRUE(behaviour);
        EXPECT_EQ(&behaviour->GetEngine(), &First().engine);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(TwoEnginesTest, MoneyEarnedInOneNeverShowsInTheOther) {
    EventRunner::EarnCurrency(First().engine, 0, 5.0f, false);
    // A second way of earning: 5 paid directly and 2.5 through the drop make the 7.5 expected
    // below. The 120 frames that follow give the drop time to pay in. Both amounts are exact in
    // binary, so comparing floats for equality is sound.
    First().Hub().CurrencyDropManager().CurrencyText({0.0f, 1.0f, 0.0f}, 2.5f, 0, 1.0f);
    Alternate(120);

    EXPECT_EQ(First().Money(), 7.5f);
    EXPECT_EQ(First().Shown(), "$7.5");
    EXPECT_EQ(First().engine.Preferences().GetFloat("Currency0"), 7.5f);
    EXPECT_EQ(Second().Money(), 0.0f);
    EXPECT_EQ(Second().Shown(), "$0.0");
    // The default makes a key that was never written count as zero too.
    EXPECT_EQ(Second().engine.Preferences().GetFloat("Currency0", 0.0f), 0.0f);

    // Spending nothing succeeds on an empty balance, which shows that the refusal of 1 below comes
    // from the amount and not from the call itself.
    ASSERT_TRUE(EventRunner::SpendCurrency(Second().engine, 0, 0.0f, false));
    EXPECT_FALSE(EventRunner::SpendCurrency(Second().engine, 0, 1.0f, false))
        << "the first's money does not pay in the second";
    EXPECT_EQ(First().Money(), 7.5f);
}

TEST_F(TwoEnginesTest, ADelayCancelledInOneStaysCancelledWhileTheOtherUsesItsOwn) {
    int firstRuns = 0;
    int secondRuns = 0;
    const int cancelled = Delayer::Delay(First().engine, 0.5f, [&firstRuns] { ++firstRuns; });
    Delayer::CancelDelay(First().engine, cancelled);
    Delayer::Delay(Second().engine, 0.25f, [&secondRuns] { ++secondRuns; });
    // Puts an id on the second's list that differs from the first's. The second's own delay must
    // not carry this id, or it would be cancelled and `secondRuns` would stay 0.
    Delayer::CancelDelay(Second().engine, cancelled + 1);
    // One second, past both the 0.5 s and the 0.25 s delay.
    Alternate(60);

    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(secondRuns, 1);
    EXPECT_TRUE(Delayer::cancelledDelays.Get(First().engine).empty())
        << "the cancelled delay came due and took its id off the first's list";
    // No delay with this id came due in the second engine, so the entry is still there; the
    // first's id never appears beside it.
    EXPECT_EQ(Delayer::cancelledDelays.Get(Second().engine), std::vector<int>{cancelled + 1});
}

}  // namespace
