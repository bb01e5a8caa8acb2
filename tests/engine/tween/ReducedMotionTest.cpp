// Reduced motion: punches and shakes keep their target still for their whole time and
// complete when they would have, and a shake draws from the generator exactly as before,
// so whatever draws after it draws the same.
#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace tween_test {
namespace {

using engine::Transform;
using engine::Tween;
using engine::TweenRunner;

struct StillCase {
    const char* name;
    std::function<Tween(TweenRunner&, Transform&)> make;
    std::function<glm::vec3(const Transform&)> read;
};

class ReducedMotionTest : public TweenTest, public ::testing::WithParamInterface<StillCase> {
  protected:
    /// Runs the case's tween for its half second, in or out of reduced motion; says whether the
    /// target ever left where it was, and when the tween completed.
    struct Run {
        bool moved = false;
        int completedAtFrame = -1;
        float nextDraw = 0;
    };
    Run Play(bool reduced) {
        engine::Random generator{99};
        TweenRunner runner{generator};
        runner.SetReducedMotion(reduced);
        engine::SceneObject object{"Target"};
        object.GetTransform().SetLocalPosition({1, 2, 3});
        const glm::vec3 start = GetParam().read(object.GetTransform());
        Run run;
        int frame = 0;
        GetParam().make(runner, object.GetTransform()).OnComplete([&] {
            run.completedAtFrame = frame;
        });
        for (frame = 0; frame < 40; ++frame) {
            runner.Advance(1.0 / 60, 1.0 / 60);
            run.moved = run.moved || GetParam().read(object.GetTransform()) != start;
        }
        run.nextDraw = generator.Range(0.0f, 1.0f);
        return run;
    }
};

TEST_P(ReducedMotionTest, HoldsStillForTheSameTimeAndDraws) {
    const Run normal = Play(false);
    const Run reduced = Play(true);
    EXPECT_TRUE(normal.moved) << "the case must move when motion is not reduced";
    EXPECT_FALSE(reduced.moved);
    ASSERT_GE(normal.completedAtFrame, 0);
    EXPECT_EQ(reduced.completedAtFrame, normal.completedAtFrame);
    EXPECT_EQ(reduced.nextDraw, normal.nextDraw);
}

INSTANTIATE_TEST_SUITE_P(
    PunchesAndShakes, ReducedMotionTest,
    ::testing::Values(StillCase{"PunchScale",
                                [](TweenRunner& runner, Transform& target) {
                                    return runner.PunchScale(target, glm::vec3(0.2f), 0.5f, 6);
                                },
                                [](const Transform& target) { return target.LocalScale(); }},
                      StillCase{"PunchPosition",
                                [](TweenRunner& runner, Transform& target) {
                                    return runner.PunchPosition(target, {0, 5, 0}, 0.5f, 8);
                                },
                                [](const Transform& target) { return target.LocalPosition(); }},
                      StillCase{"ShakePosition",
                                [](TweenRunner& runner, Transform& target) {
                                    return runner.ShakePosition(target, 0.5f, {3, 3, 0}, 10);
                                },
                                [](const Transform& target) { return target.LocalPosition(); }}),
    [](const ::testing::TestParamInfo<StillCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tween_test
