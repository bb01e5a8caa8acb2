// The time scale set at once or ramped on real time, a ramp stopped or replaced midway,
// and ramps that never outlive their engine.
#include "framework/utility/TimeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/framework/utility/TimingFixture.h"

namespace {

using engine::Ease;
using VX::Utility::TimeManager;

class TimeManagerTest : public TimingFixture {
  protected:
    float Scale() { return GetClock().TimeScale(); }
    bool Ramping() { return TimeManager::timeTween.Get(engine).IsActive(); }
};

TEST_F(TimeManagerTest, SetTimeAloneSetsTheScaleAtOnce) {
    TimeManager::SetTime(engine, 0.25f);
    EXPECT_EQ(Scale(), 0.25f);
    EXPECT_FALSE(Ramping());
}

TEST_F(TimeManagerTest, RampToZeroTakesItsDurationInRealTime) {
    TimeManager::SetTime(engine, 0, 0.3f, Ease::OutCirc);
    EXPECT_TRUE(Ramping());
    Steps({0.1});
    // The tween's own time is in double, so its progress is a hair off a float third.
    EXPECT_NEAR(Scale(), 1 - engine::Evaluate(Ease::OutCirc, 1.0f / 3), 1e-6);
    Steps({0.1});
    EXPECT_NEAR(Scale(), 1 - engine::Evaluate(Ease::OutCirc, 2.0f / 3), 1e-6);
    EXPECT_GT(Scale(), 0.0f);
    Steps({0.1});
    // 0.3f is a hair longer than three frames of 0.1 s summed in double; the ramp ends all
    // the same.
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(Ramping());
    Steps({0.1});
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(TimeManagerTest, RampRunsOnWhileTheGameIsPaused) {
    TimeManager::SetTime(engine, 0);
    TimeManager::SetTime(engine, 1, 0.25f, Ease::Linear);
    Steps({0.125});
    EXPECT_EQ(Scale(), 0.5f);
    Steps({0.125});
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(Ramping());
}

TEST_F(TimeManagerTest, SetTimeAloneStopsARampWhereItIs) {
    TimeManager::SetTime(engine, 0, 0.3f, Ease::OutCirc);
    Steps({0.1});
    TimeManager::SetTime(engine, 1);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(Ramping());
    Steps({0.1, 0.1, 0.1});
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(TimeManagerTest, ASecondRampStartsFromTheScaleReached) {
    TimeManager::SetTime(engine, 0, 0.3f, Ease::Linear);
    Steps({0.1});
    EXPECT_NEAR(Scale(), 2.0f / 3, 1e-6);
    TimeManager::SetTime(engine, 1, 0.3f, Ease::Linear);
    Steps({0.1});
    EXPECT_NEAR(Scale(), 2.0f / 3 + (1 - 2.0f / 3) / 3, 1e-6);
    Steps({0.1, 0.1});
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(TimeManagerTest, ANegativeDurationIsRefusedAndStopsTheOldRamp) {
    TimeManager::SetTime(engine, 0, 0.3f, Ease::Linear);
    Steps({0.1});
    EXPECT_THROW(TimeManager::SetTime(engine, 1, -1, Ease::Linear), std::invalid_argument);
    const float reached = Scale();
    Steps({0.1});
    EXPECT_EQ(Scale(), reached);
}

TEST(TimeManagerEngineTest, ARampOfAnEngineThatIsGoneIsNeverFollowed) {
    engine::Log::SetEchoToStderr(false);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        engine::Engine current(std::make_unique<engine::MemoryPreferenceStore>());
        EXPECT_FALSE(TimeManager::timeTween.Get(current).IsActive())
            << "each engine starts with none";
        TimeManager::SetTime(current, 0.5f);
        EXPECT_EQ(current.GetClock().TimeScale(), 0.5f);
        TimeManager::SetTime(current, 0, 10, Ease::Linear);
        current.Step(0.1);
        EXPECT_TRUE(TimeManager::timeTween.Get(current).IsActive());
    }
    engine::Log::SetEchoToStderr(true);
}

}  // namespace
