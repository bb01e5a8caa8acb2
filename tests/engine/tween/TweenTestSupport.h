// Shared by the tween tests: a runner on its own generator, stepped by hand, and floats
// for getter and setter tweens to animate.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/tween/TweenRunner.h"

namespace tween_test {

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    /// One pass in which game time and real time go by alike.
    void Frame(double delta) { tweens.Advance(delta, delta); }
    void Frames(std::initializer_list<double> deltas) {
        for (const double delta : deltas) {
            Frame(delta);
        }
    }

    /// `value` from where it stands when the tween starts to `to`.
    engine::Tween Animate(float& value, float to, float duration) {
        return tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, to,
                                duration);
    }

    engine::LogCapture log;
    engine::Random random{1234};
    engine::TweenRunner tweens{random};
    float a = 0;
    float b = 0;
    float c = 0;
};

}  // namespace tween_test
