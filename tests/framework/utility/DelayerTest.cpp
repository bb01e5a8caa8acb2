// Delays on the game clock: when they come due, cancelling by id, running at once,
// failures kept to their own delay, and the ids each engine hands out.
#include "framework/utility/Delayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/base/Random.h"
#include "tests/framework/utility/TimingFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using VX::Utility::Delayer;

// The tests step an engine by hand and count callbacks in `runs`, so a delay's due time shows as
// the frame on which the count changes. CancelDelay puts an id in a list kept per engine, and a
// cancelled delay takes its id out again when it comes due. The same list steers which ids are
// handed out next, so a stale id has an effect beyond its own delay. The last test builds its own
// engines because one has to die before the next starts.
class DelayerTest : public TimingFixture {
  protected:
    // A reference to the engine's live list, not a copy, so each call sees what the last step or
    // cancel left there.
    std::vector<int>& Cancelled() { return Delayer::cancelledDelays.Get(engine); }

    int runs = 0;
};

TEST_F(DelayerTest, RunsOnceOnTheFirstFrameTheGameClockPassedTheDuration) {
    Delayer::Delay(engine, 1, [this] { ++runs; });
    Steps({0.25, 0.2, 0.25, 0.25});
    EXPECT_EQ(runs, 0) << "0.95 s";
    Steps({0.07});
    EXPECT_EQ(runs, 1) << "1.02 s";
    // Another 1.25 s, long enough for a delay that wrongly repeated to come due again.
    Steps({0.25, 0.25, 0.25, 0.25, 0.25});
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayerTest, SixtyFramesOfASixtiethMakeOneSecond) {
    Delayer::Delay(engine, 1, [this] { ++runs; });
    // 59 frames make about 0.983 s. The sixtieth has to be enough even though 1/60 is not exact in
    // binary, so rounding in the sum must not cost an extra frame.
    Repeat(59, 1.0 / 60.0);
    EXPECT_EQ(runs, 0);
    Repeat(1, 1.0 / 60.0);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayerTest, HoldsWhileTheTimeScaleIsZero) {
    Delayer::Delay(engine, 0.5f, [this] { ++runs; });
    Steps({0.25});
    GetClock().SetTimeScale(0);
    // Five real seconds pass, but at scale 0 the game clock stays at 0.25 s. The next steps bring
    // it to 0.45 s, still short of 0.5, and then to 0.55 s.
    Repeat(20, 0.25);
    EXPECT_EQ(runs, 0);
    GetClock().SetTimeScale(1);
    Steps({0.2});
    EXPECT_EQ(runs, 0);
    Steps({0.1});
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayerTest, CancelledBeforeItIsDueItDoesNotRunAndItsIdIsDropped) {
    int other = 0;
    const int id = Delayer::Delay(engine, 0.5f, [this] { ++runs; });
    Delayer::Delay(engine, 0.5f, [&other] { ++other; });
    Delayer::CancelDelay(engine, id);
    // Cancelling twice must leave a single entry, or one would remain after the delay comes due
    // and takes its id out.
    Delayer::CancelDelay(engine, id);
    EXPECT_THAT(Cancelled(), ElementsAre(id));
    Steps({0.25, 0.25});
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(other, 1);
    EXPECT_THAT(Cancelled(), IsEmpty());
}

TEST_F(DelayerTest, CancellingARunDelayKeepsItsIdForGood) {
    const int id = Delayer::Delay(engine, 0.1f, [this] { ++runs; });
    Steps({0.2});
    // The delay has already run, so nothing is left to come due and take this id out of the list.
    Delayer::CancelDelay(engine, id);
    Repeat(4, 0.25);
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(Cancelled(), ElementsAre(id));
}

TEST_F(DelayerTest, NoTimeAtAllRunsBeforeDelayReturns) {
    for (const float duration : {0.0f, -1.0f}) {
        runs = 0;
        Delayer::Delay(engine, duration, [this] { ++runs; });
        EXPECT_EQ(runs, 1) << duration;
        // A frame after the immediate run shows that the action was not queued as well.
        Steps({0.1});
        EXPECT_EQ(runs, 1) << duration;
    }
    EXPECT_THAT(Cancelled(), IsEmpty());
}

TEST_F(DelayerTest, AnEmptyActionIsAllowed) {
    Delayer::Delay(engine, 0.1f, {});
    Steps({0.2});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DelayerTest, AThrowingActionIsLoggedAndLeavesOtherDelaysAlone) {
    Delayer::Delay(engine, 0.2f, [] { throw std::runtime_error("the record skipped"); });
    Delayer::Delay(engine, 0.2f, [this] { ++runs; });
    // With no duration the action throws inside the Delay call itself. The exception is logged
    // there and does not reach the caller, hence one error before any frame is stepped.
    Delayer::Delay(engine, 0, [] { throw std::runtime_error("at once"); });
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // Both remaining delays come due on this one frame, so the failure of one must not keep the
    // other from running.
    Steps({0.25});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the record skipped"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "at once"));
}

TEST_F(DelayerTest, IdsComeFromTheSharedGeneratorAndSkipCancelledOnes) {
    engine.GetRandom().Seed(7);
    engine::Random copy(7);
    const int first = copy.Range(0, 2147483647);
    const int second = copy.Range(0, 2147483647);
    // If the two draws were equal, cancelling the first would rule out the second as well and the
    // expectation below would be wrong.
    ASSERT_NE(first, second);
    Delayer::CancelDelay(engine, first);
    EXPECT_EQ(Delayer::Delay(engine, 1, [] {}), second);

    engine.GetRandom().Seed(7);
    // The engine's generator starts over while `copy` carries on. Both earlier ids are now
    // cancelled, so Delay has to pass over two draws and settle on the third.
    Delayer::CancelDelay(engine, second);
    const int third = copy.Range(0, 2147483647);
    EXPECT_EQ(Delayer::Delay(engine, 1, [] {}), third);
}

TEST(DelayerEngineTest, DelaysAndCancelledIdsDieWithTheirEngine) {
    engine::Log::SetEchoToStderr(false);
    int runs = 0;
    {
        engine::Engine first(std::make_unique<engine::MemoryPreferenceStore>());
        Delayer::Delay(first, 0.5f, [&runs] { ++runs; });
        Delayer::CancelDelay(first, 42);
    }
    engine::Engine second(std::make_unique<engine::MemoryPreferenceStore>());
    EXPECT_THAT(Delayer::cancelledDelays.Get(second), IsEmpty());
    // Two seconds on the new engine, well past the 0.5 s of the delay left pending on the old one.
    for (int i = 0; i < 8; ++i) {
        second.Step(0.25);
    }
    EXPECT_EQ(runs, 0);
    engine::Log::SetEchoToStderr(true);
}

}  // namespace
