// Transform tweens: moves in world and local space, scale, jumps, punches and shakes, which
// come back exactly to where they started, and targets destroyed while they run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::SceneObject;
using engine::Transform;
using engine::Tween;
using engine::TweenRunner;

// Compares axis by axis, so a failure shows which axis is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Puts the child under a moved and scaled parent, so that its world and local positions differ and
// a tween working in the wrong space misses its target.
class TransformTweenTest : public TweenTest {
  protected:
    TransformTweenTest() {
        parent.GetTransform().SetLocalPosition({10, 0, 0});
        parent.GetTransform().SetLocalScale(glm::vec3(2));
        // In world space this is 10 + 2 * 1 = 12 on x and 2 on y and z.
        child.SetLocalPosition({1, 1, 1});
    }

    /// Runs frames of 1/60 s for `seconds`, then one more frame.
    void RunFor(double seconds, const std::function<void()>& eachFrame) {
        // The time is a sum of rounded steps, so it may land just short of `seconds` or just past
        // it. The extra frame after the loop carries a tween of that length over its end either
        // way, and eachFrame is not called for it.
        for (double time = 0; time < seconds; time += 1.0 / 60) {
            Frame(1.0 / 60);
            eachFrame();
        }
        Frame(1.0 / 60);
    }

    // Must stay declared before `child`, whose initialiser calls AddChild on it. The parent takes
    // ownership of the child object, so the reference holds as long as the parent keeps it.
    SceneObject parent{"Parent"};
    Transform& child = parent.AddChild(std::make_unique<SceneObject>("Child")).GetTransform();
};

// `make` starts the tween under test and `read` returns the value that tween drives, so one test
// body serves them all.
struct MoveCase {
    const char* name;
    std::function<Tween(TweenRunner&, Transform&, const glm::vec3&)> make;
    std::function<glm::vec3(const Transform&)> read;
};

class MoveTest : public TransformTweenTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, GoesFromWhereItStandsToTheTarget) {
    const MoveCase& c = GetParam();
    const glm::vec3 start = c.read(child);
    const glm::vec3 to(4, 2, -6);
    // Linear easing makes half the time half the way. The returned handle is dropped here, and the
    // runner still carries the tween on.
    c.make(tweens, child, to).SetEase(Ease::Linear);
    Frame(0.5);
    // For the world position this is halfway from (12, 2, 2) to (4, 2, -6), that is (8, 2, -2).
    // For the local one, which starts at (1, 1, 1), it is (2.5, 1.5, -2.5).
    ExpectNear(c.read(child), (start + to) / 2.0f);
    Frame(0.5);
    ExpectNear(c.read(child), to);
}

// The same target means different places in the two position cases: reaching (4, 2, -6) in the
// world takes a local position of (-3, 1, -3) under this parent.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveTest,
    ::testing::Values(MoveCase{"WorldPosition",
                               [](TweenRunner& runner, Transform& target, const glm::vec3& to) {
                                   return runner.Move(target, to, 1.0f);
                               },
                               [](const Transform& target) { return target.Position(); }},
                      MoveCase{"LocalPosition",
                               [](TweenRunner& runner, Transform& target, const glm::vec3& to) {
                                   return runner.LocalMove(target, to, 1.0f);
                               },
                               [](const Transform& target) { return target.LocalPosition(); }},
                      MoveCase{"LocalScale",
                               [](TweenRunner& runner, Transform& target, const glm::vec3& to) {
                                   return runner.Scale(target, to, 1.0f);
                               },
                               [](const Transform& target) { return target.LocalScale(); }}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, AJumpHopsOnTheWayAndLandsExactlyOnTheEnd) {
    SceneObject jumper("Jumper");
    Transform& transform = jumper.GetTransform();
    transform.SetLocalPosition({0, 1, 0});
    const glm::vec3 end(6, 0, 3);
    // Two hops of height 2 share the one second, so each lasts 0.5 s and peaks at its middle.
    tweens.Jump(transform, end, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    // The hop is added to the straight line from start to end. At 0.25 s the line is at y = 1 -
    // 0.25 = 0.75 and the hop adds 2, giving 2.75; at 0.5 s the first hop has landed and y is the
    // line's own 0.5.
    const std::vector<glm::vec3> expected = {
        {1.5f, 2.75f, 0.75f}, {3, 0.5f, 1.5f}, {4.5f, 2.25f, 2.25f}};
    for (const glm::vec3& point : expected) {
        Frame(0.25);
        ExpectNear(transform.Position(), point);
    }
    Frame(0.25);
    // Compared exactly, unlike the points on the way: the last frame must leave the end itself,
    // not a sum that comes close to it.
    EXPECT_EQ(transform.Position(), end);
}

// `scale` picks PunchScale over PunchPosition, and `swingsPastTheStart` says whether the offset
// should also go against the punch.
struct PunchCase {
    const char* name;
    bool scale;
    float elasticity;
    bool swingsPastTheStart;
};

class PunchTest : public TransformTweenTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, SwingsAroundTheStartAndComesBackExactly) {
    const PunchCase& c = GetParam();
    const auto read = [&] { return c.scale ? child.LocalScale() : child.LocalPosition(); };
    // These values have no exact float form, so adding an offset and taking it off again could
    // leave a rounding remainder. The exact comparison at the end would catch it.
    child.SetLocalPosition({0.3f, -1.7f, 2.1f});
    child.SetLocalScale({1.1f, 0.9f, 1.3f});
    // Read after both setters, since everything below is measured from this value.
    const glm::vec3 start = read();
    // Half as much on y as on x and nothing on z, which gives the checks in each frame a fixed
    // ratio to hold the offset to.
    const glm::vec3 punch(0.5f, 0.25f, 0);
    const Tween tween = c.scale ? tweens.PunchScale(child, punch, 1.0f, 6, c.elasticity)
                                : tweens.PunchPosition(child, punch, 1.0f, 6, c.elasticity);
    float lowest = 0;
    float highest = 0;
    RunFor(1.0, [&] {
        const glm::vec3 offset = read() - start;
        // Every axis moves in step with the punch.
        EXPECT_NEAR(offset.y, offset.x / 2, 1e-5f);
        EXPECT_EQ(offset.z, 0.0f);
        lowest = std::min(lowest, offset.x);
        highest = std::max(highest, offset.x);
    });
    // Guards against a punch that hardly moves, which would pass the checks on direction and
    // return.
    EXPECT_GT(highest, 0.3f);
    if (c.swingsPastTheStart) {
        EXPECT_LT(lowest, -0.3f);
    } else {
        // With no elasticity the offset stays on the punch's side of the start; the small margin
        // allows for rounding in the subtraction.
        EXPECT_GE(lowest, -1e-6f);
    }
    EXPECT_EQ(read(), start);
    EXPECT_FALSE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Punches, PunchTest,
                         ::testing::Values(PunchCase{"ElasticScale", true, 1.0f, true},
                                           PunchCase{"StiffScale", true, 0.0f, false},
                                           PunchCase{"ElasticPosition", false, 1.0f, true}),
                         [](const ::testing::TestParamInfo<PunchCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TransformTweenTest, ASnappingShakeMovesInWholeUnitsAlongItsAxisAndComesBack) {
    // The half on x tells a snapped offset from a snapped position: rounding the position itself
    // would give offsets ending in .5.
    const glm::vec3 start(100.5f, 3, -2);
    child.SetLocalPosition(start);
    tweens.ShakePosition(child, 1.0f, {10, 0, 0}, 10, 90.0f, true);
    float widest = 0;
    RunFor(1.0, [&] {
        const glm::vec3 offset = child.LocalPosition() - start;
        EXPECT_EQ(offset.x, std::round(offset.x));
        EXPECT_LE(std::abs(offset.x), 10.0f);
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_EQ(offset.z, 0.0f);
        widest = std::max(widest, std::abs(offset.x));
    });
    // A shake snapped to zero throughout would pass all the checks in the loop, so some real
    // movement is required too.
    EXPECT_GE(widest, 2.0f);
    EXPECT_EQ(child.LocalPosition(), start);
    // The finished shake is also gone from the runner, not just at rest.
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TransformTweenTest, AFreeShakeStaysWithinItsStrengthOnEveryAxisAndComesBack) {
    const glm::vec3 start = child.LocalPosition();
    const glm::vec3 strength(1, 2, 3);
    // The last argument turns fading off, so the bounds are tested against the full strength for
    // the whole two seconds.
    tweens.ShakePosition(child, 2.0f, strength, 20, 180.0f, false, false);
    glm::vec3 widest(0);
    RunFor(2.0, [&] {
        const glm::vec3 offset = glm::abs(child.LocalPosition() - start);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(offset[axis], strength[axis] + 1e-5f);
        }
        widest = glm::max(widest, offset);
    });
    for (int axis = 0; axis < 3; ++axis) {
        // Reaching a quarter of the strength on each axis rules out a shake that leaves one of
        // them still.
        EXPECT_GT(widest[axis], strength[axis] / 4) << axis;
    }
    EXPECT_EQ(child.LocalPosition(), start);
}

// The turns are distances from the start at the first and ninth turning points, without their
// sign.
struct FadeCase {
    bool fadeOut;
    float firstTurn;
    float ninthTurn;
};

class ShakeFadeTest : public TransformTweenTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(ShakeFadeTest, TurningPointsShrinkTowardsTheEndOnlyWhenFading) {
    const FadeCase& c = GetParam();
    const glm::vec3 start = child.LocalPosition();
    // No randomness: a one-axis shake then swings straight back and forth.
    tweens.ShakePosition(child, 1.0f, {10, 0, 0}, 10, 0.0f, false, c.fadeOut);
    std::vector<float> turns;
    // Ten swings in one second turn every 0.1 s, so every second frame of 0.05 s lands on a
    // turning point, and turns[k] is taken at 0.1 * (k + 1) s.
    for (int i = 0; i < 20; ++i) {
        Frame(0.05);
        if (i % 2 == 1) {
            turns.push_back(child.LocalPosition().x - start.x);
        }
    }
    // Fading scales the strength by the time left: 10 * (1 - 0.1) = 9 at the first turn and 10 *
    // (1 - 0.9) = 1 at the ninth. Without it both are 10.
    EXPECT_NEAR(std::abs(turns[0]), c.firstTurn, 1e-3f);
    EXPECT_NEAR(std::abs(turns[8]), c.ninthTurn, 1e-3f);
    // Leaves out the last entry, taken at 1.0 s, where the shake is back at its start and the
    // product would be zero.
    for (std::size_t i = 1; i + 1 < turns.size(); ++i) {
        // The product of two neighbours is negative exactly when they lie on opposite sides of the
        // start.
        EXPECT_LT(turns[i] * turns[i - 1], 0.0f) << "turn " << i << " heads back";
    }
    EXPECT_EQ(child.LocalPosition(), start);
}

INSTANTIATE_TEST_SUITE_P(Fades, ShakeFadeTest,
                         ::testing::Values(FadeCase{true, 9, 1}, FadeCase{false, 10, 10}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) {
                             return std::string(info.param.fadeOut ? "Fading" : "Steady");
                         });

TEST_F(TransformTweenTest, AShakeDrawsFromTheRunnersGenerator) {
    const glm::vec3 start = child.LocalPosition();
    // Records one shake's path from a given seed. Seed and position are both reset first, so that
    // the seed is the one thing that differs between runs, and RunFor's extra frame ends the shake
    // before the next begins.
    const auto path = [&](std::uint64_t seed) {
        random.Seed(seed);
        child.SetLocalPosition(start);
        tweens.ShakePosition(child, 0.5f, {1, 1, 0});
        std::vector<glm::vec3> points;
        RunFor(0.5, [&] { points.push_back(child.LocalPosition()); });
        return points;
    };
    const std::vector<glm::vec3> first = path(7);
    // Compared exactly: the same seed must repeat the path to the last bit.
    EXPECT_EQ(path(7), first);
    EXPECT_NE(path(8), first);
}

TEST_F(TransformTweenTest, EveryTransformTweenEndsQuietlyWhenItsObjectIsDestroyed) {
    const std::vector<std::function<Tween(Transform&)>> makers = {
        [&](Transform& t) {
            return tweens.Move(t, {1, 2, 3}, 1.0f);
        },
        [&](Transform& t) {
            return tweens.LocalMove(t, {1, 2, 3}, 1.0f);
        },
        [&](Transform& t) {
            return tweens.Scale(t, {1, 2, 3}, 1.0f);
        },
        [&](Transform& t) {
            return tweens.PunchScale(t, {1, 2, 3}, 1.0f);
        },
        [&](Transform& t) {
            return tweens.PunchPosition(t, {1, 2, 3}, 1.0f);
        },
        [&](Transform& t) {
            return tweens.ShakePosition(t, 1.0f, {1, 2, 3});
        },
        [&](Transform& t) {
            return tweens.Jump(t, {1, 2, 3}, 1.0f, 1, 1.0f);
        },
    };
    for (std::size_t i = 0; i < makers.size(); ++i) {
        // Declared per round and captured by reference, so it outlives the tween, which must have
        // ended by the checks below.
        int completions = 0;
        auto object = std::make_unique<SceneObject>("Doomed");
        const Tween tween = makers[i](object->GetTransform()).OnComplete([&] { ++completions; });
        Frame(0.25);
        EXPECT_TRUE(tween.IsActive()) << i;
        // Destroys the transform a quarter of the way through the tween. The frame after it would
        // reach a dangling target if the tween did not notice.
        object.reset();
        Frame(0.25);
        EXPECT_FALSE(tween.IsActive()) << i;
        // Losing the target ends the tween without completing it, so the callback must not run.
        EXPECT_EQ(completions, 0) << i;
    }
}

TEST_F(TransformTweenTest, KillLinkedOnTheObjectEndsItsTransformTweens) {
    SceneObject other("Other");
    const Tween move = tweens.LocalMove(child, {0, 0, 0}, 1.0f);
    const Tween punch = tweens.PunchScale(child, {1, 1, 1}, 1.0f);
    const Tween kept = tweens.LocalMove(other.GetTransform(), {0, 0, 0}, 1.0f);
    // Neither tween was linked by hand, so the factories must have tied them to the child's
    // object. They end at once, with no frame in between, and the tween of the other object goes
    // on.
    tweens.KillLinked(child.GetObject());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(punch.IsActive());
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TransformTweenTest, ANegativeJumpCountIsRefused) {
    EXPECT_THROW(tweens.Jump(child, {0, 0, 0}, 1.0f, -1, 1.0f), std::invalid_argument);
    // The refusal must come before anything is registered, or a half-made tween would stay in the
    // runner.
    EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
}  // namespace tween_test
