// The engine's tweens: where they advance in the frame, game time against real time,
// objects destroyed during the frame, the shared generator behind shakes, and quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/time/Waits.h"
#include "engine/tween/Ease.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace core_test {
namespace {

using engine::Ease;
using engine::SceneObject;
using engine::Tween;
using ::testing::ElementsAre;

// Runs tweens inside a whole engine, so their place in the frame, the clock, object destruction
// and quitting act on them as in a game. The fixture loads a scene with one recorded object, whose
// hooks write to a shared log; this endless routine and the tweens' callbacks write to the same
// log, which makes their order visible. Tests then step the engine and compare the log or the
// values written. The log is held by reference and must outlive the routine.
engine::Routine Notes(Log& log) {
    for (;;) {
        log.push_back("routine");
        co_await engine::NextFrame{};
    }
}

class EngineTweenTest : public CoreTest {
  protected:
    // The frame after Load lets the scene become the active one before it is searched, and Take
    // throws away what loading logged. The reference returned is good only while the object lives.
    SceneObject& LoadDancer() {
        Load("Floor", [this](engine::Scene& scene) { scene.AddRoot(Node("Dancer", {"d"})); });
        Frame();
        Take();
        return *engine.Scenes().GetActiveScene()->Find("Dancer");
    }
    // Both lambdas hold the float by reference, so it must outlive the tween. Being linear and
    // heading for 1, a value that starts at 0 equals the share of the duration gone by.
    Tween Animate(float& value, float duration) {
        return engine.Tweens()
            .To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(EngineTweenTest, TweensAdvanceAfterRoutinesAndBeforeAfterUpdate) {
    SceneObject& dancer = LoadDancer();
    RecorderOf(dancer).StartRoutine(Notes(log));
    float value = 0;
    Animate(value, 1.0f).OnUpdate([&] { log.push_back("tween"); });
    // Drops whatever the setup logged, so the list below covers exactly one frame.
    Take();
    Frame();
    // Tweens run before OnAfterUpdate, so that hook already sees the values they wrote this frame.
    EXPECT_THAT(Take(), ElementsAre("d.OnUpdate", "routine", "tween", "d.OnAfterUpdate"));
}

TEST_F(EngineTweenTest, GameTweensFollowTheTimeScaleAndIndependentOnesRealTime) {
    float game = 0;
    float real = 0;
    Animate(game, 1.0f);
    Animate(real, 1.0f).SetUpdate(true);
    engine.GetClock().SetTimeScale(0.5f);
    engine.Step(0.2);
    engine.Step(0.2);
    // Two steps of 0.2 s at half speed make 0.2 s of game time and 0.4 s of real time. The 0.35 s
    // stepped at scale zero then count for the real-time tween only, taking it to 0.75.
    EXPECT_FLOAT_EQ(game, 0.2f);
    EXPECT_FLOAT_EQ(real, 0.4f);
    engine.GetClock().SetTimeScale(0.0f);
    engine.Step(0.25);
    engine.Step(0.1);
    EXPECT_FLOAT_EQ(game, 0.2f);
    EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(EngineTweenTest, AnObjectDestroyedDuringTheFrameIsNotTouchedByItsTweensThatFrame) {
    SceneObject& dancer = LoadDancer();
    Recorder& recorder = RecorderOf(dancer);
    int writes = 0;
    float value = 0;
    const Tween linked = engine.Tweens()
                             .To<float>([&] { return value; },
                                        [&](float v) {
                                            ++writes;
                                            value = v;
                                        },
                                        1, 1.0f)
                             .SetLink(recorder);
    // Has no explicit link, yet must end with the object because the transform it moves belongs to
    // it.
    const Tween move = engine.Tweens().Move(dancer.GetTransform(), {5, 5, 5}, 1.0f);
    Frame();
    EXPECT_EQ(writes, 1);
    // OnUpdate comes before the tweens in a frame, so the object is destroyed while both are still
    // due to advance. The write count staying at 1 shows that the linked one was skipped.
    recorder.react = [&](std::string_view hook) {
        if (hook == "OnUpdate") {
            engine.Destroy(dancer);
        }
    };
    Frame();
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(move.IsActive());
}

TEST_F(EngineTweenTest, ShakesDrawFromTheEnginesSharedGenerator) {
    SceneObject& dancer = LoadDancer();
    engine::Transform& transform = dancer.GetTransform();
    const auto path = [&] {
        // Seeding and resetting the position give both runs the same start, so equal paths mean
        // equal draws.
        engine.GetRandom().Seed(3);
        transform.SetLocalPosition({0, 0, 0});
        engine.Tweens().ShakePosition(transform, 0.5f, {1, 1, 1});
        std::vector<glm::vec3> points;
        for (int i = 0; i < 31; ++i) {
            Frame();
            points.push_back(transform.LocalPosition());
        }
        return points;
    };
    const std::vector<glm::vec3> first = path();
    EXPECT_EQ(path(), first);
    // A shake with a private, fixed generator would also repeat its path. This rules that out: the
    // engine's generator has moved on from the first value of seed 3.
    EXPECT_NE(engine.GetRandom().Value(), engine::Random(3).Value());
}

TEST_F(EngineTweenTest, QuitKillsEveryTweenWithoutCompletingEvenThoseStartedOnTheWayOut) {
    SceneObject& dancer = LoadDancer();
    int completions = 0;
    float value = 0;
    Animate(value, 1.0f).OnComplete([&] { ++completions; });
    RecorderOf(dancer).react = [&](std::string_view hook) {
        // Starts a tween while quitting is already under way; it must be gone too when Quit
        // returns.
        if (hook == "OnDisable") {
            engine.Tweens().Delay(0.1f).OnComplete([&] { ++completions; });
        }
    };
    engine.Quit();
    EXPECT_EQ(engine.Tweens().Count(), 0u);
    // One second is long enough for either tween to complete, had it survived.
    engine.Step(1.0);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace core_test
