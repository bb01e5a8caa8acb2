// One-shot and repeating timers on game time, ended by disposal or by the destruction of
// the scene object they are bound to.
#include "framework/utility/ReactiveUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/framework/utility/TimingFixture.h"

namespace {

using VX::Utility::ReactiveUtils;

// Timers from ReactiveUtils add to `runs` while the tests step the engine by hand. Where several
// timers run together they add different amounts, so the total tells which of them fired and how
// often. A timer ends through its Subscription or with the scene object it is bound to, for which
// LoadBeat builds a small parent and child.
class ReactiveUtilsTest : public TimingFixture {
  protected:
    /// Holder { Beat } in a scene of its own.
    engine::SceneObject& LoadBeat() {
        engine.Scenes().Register("Club", "scenes/Club.json", [](engine::Scene& scene) {
            scene.AddRoot(std::make_unique<engine::SceneObject>("Holder"))
                .AddChild(std::make_unique<engine::SceneObject>("Beat"));
        });
        return *engine.Scenes().LoadScene("Club").Find("Holder/Beat");
    }

    int runs = 0;
};

TEST_F(ReactiveUtilsTest, IntervalTicksFirstAfterOnePeriodOnGameTime) {
    const engine::Subscription beat = ReactiveUtils::Interval(engine, 0.5f, [this] { ++runs; });
    Steps({0.2, 0.2});
    EXPECT_EQ(runs, 0);
    Steps({0.2});
    EXPECT_EQ(runs, 1);
    GetClock().SetTimeScale(0);
    Steps({0.25, 0.25});
    EXPECT_EQ(runs, 1);
    GetClock().SetTimeScale(1);
    // Game time goes from 0.6 to 1.05 s. The second tick is due at 1.0, a multiple of the period;
    // counted from the late first tick it would be due at 1.1 and missed here.
    Steps({0.25, 0.2});
    EXPECT_EQ(runs, 2);
    beat.Dispose();
    Steps({0.25, 0.25, 0.25});
    EXPECT_EQ(runs, 2);
    EXPECT_THROW(ReactiveUtils::Interval(engine, 0, [] {}), std::invalid_argument);
}

TEST_F(ReactiveUtilsTest, DelayRunsOnceUnlessDisposedFirst) {
    // The returned subscription is thrown away and the timer still runs, so letting go of one does
    // not dispose it.
    ReactiveUtils::Delay(engine, 0.3f, [this] { ++runs; });
    const engine::Subscription dropped = ReactiveUtils::Delay(engine, 0.3f, [this] { runs += 10; });
    Steps({0.2});
    dropped.Dispose();
    Steps({0.2, 0.25, 0.25});
    EXPECT_EQ(runs, 1);
}

TEST_F(ReactiveUtilsTest, TimersBoundToAnObjectEndWhenItOrAnAncestorIsDestroyed) {
    for (const char* destroyed : {"Holder/Beat", "Holder"}) {
        SCOPED_TRACE(destroyed);
        runs = 0;
        engine::SceneObject& beat = LoadBeat();
        const engine::Subscription bound = ReactiveUtils::Interval(
            engine, 0.1f, [this] { runs += 1; }, beat);
        const engine::Subscription late = ReactiveUtils::Delay(
            engine, 0.3f, [this] { runs += 10; }, beat);
        const engine::Subscription free =
            ReactiveUtils::Interval(engine, 0.1f, [this] { runs += 100; });
        // At 0.15 s both intervals have ticked once, giving 1 + 100, and the delay of 0.3 s is
        // still pending.
        Steps({0.15});
        EXPECT_EQ(runs, 101);
        engine.Destroy(*engine.Scenes().GetActiveScene()->Find(destroyed));
        Steps({0.2, 0.2});
        // The unbound interval ticks at 0.2, 0.3, 0.4 and 0.5 s, two ticks in each of the two
        // frames. Any other sum would mean that a bound timer had fired.
        EXPECT_EQ(runs, 101 + 400);
        EXPECT_FALSE(bound.IsActive());
        EXPECT_FALSE(late.IsActive());
        // Otherwise this interval would go on adding 100 in the next round.
        free.Dispose();
    }
}

TEST_F(ReactiveUtilsTest, DeactivatingTheObjectDoesNotEndItsTimers) {
    engine::SceneObject& beat = LoadBeat();
    const engine::Subscription bound = ReactiveUtils::Interval(
        engine, 0.1f, [this] { ++runs; }, beat);
    beat.SetActive(false);
    // One frame of 0.25 s covers the ticks at 0.1 and 0.2 s.
    Steps({0.25});
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(bound.IsActive());
}

}  // namespace
