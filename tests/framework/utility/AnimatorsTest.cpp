// The curve-driven turn and sway, the constant spinner, the frame-rate counter and the depth
// texture switch, each on a bare object stepped by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/utility/DepthTexture.h"
#include "framework/utility/FPSText.h"
#include "framework/utility/RotateAnimation.h"
#include "framework/utility/SimpleRotator.h"
#include "framework/utility/SineMoveAnimation.h"
#include "tests/framework/utility/ComponentFixture.h"

namespace {

// Places each component on its own object, advances the engine frame by frame and compares the
// result with a value worked out from the clock or the frame time. The expected poses are computed
// from game time, so a component that kept its own running time would drift away from them. Frames
// without a given length last about a sixtieth of a second, which makes 60 of them roughly one
// second.
class AnimatorsTest : public ComponentFixture {
  protected:
    float Yaw(const engine::Component& component) {
        return component.GetTransform().LocalEulerAngles().y;
    }
    double GameTime() { return engine.GetClock().GameTime(); }
};

// At speed 0 the curve is read at 0, where it is 0.25, so the yaw is 0.25 x 80 = 20 degrees and
// not the start angle.
TEST_F(AnimatorsTest, ARotationAtSpeedZeroHoldsTheCurvesPoseAtZero) {
    RotateAnimation& turn = Place<RotateAnimation>(
        R"({"speed": 0, "to": [0, 80, 0], "ease": {"keys": [[0, 0.25, 0, 0], [1, 1, 0, 0]]}})");
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        ASSERT_NEAR(Yaw(turn), 20.0f, 1e-3f) << "frame " << frame;
    }
}

// The curve is a straight line, so the yaw grows by 80 x 0.25 = 20 degrees a second. After a
// second on and a second off it jumps to about 40 degrees; its own running time would give about
// 20.
TEST_F(AnimatorsTest, ARotationResumesFromGameTimeAfterADisable) {
    RotateAnimation& turn = Place<RotateAnimation>(
        R"({"speed": 0.25, "to": [0, 80, 0], "ease": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}})");
    Frames(60);
    EXPECT_NEAR(Yaw(turn), 80.0f * 0.25f * static_cast<float>(GameTime()), 1e-2f);
    turn.SetEnabled(false);
    const float held = Yaw(turn);
    Frames(60);
    EXPECT_EQ(Yaw(turn), held) << "no turning while disabled";
    turn.SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(Yaw(turn), 80.0f * 0.25f * static_cast<float>(GameTime()), 1e-2f)
        << "in phase with game time, not with its own running time";
}

TEST_F(AnimatorsTest, ASwayGoesThereAndBackAndStaysPutOnceDisabled) {
    SineMoveAnimation& sway = Place<SineMoveAnimation>(
        R"({"speed": 1, "endPos": [10, 0, 0], "ease": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}})");
    const auto x = [&] { return sway.GetTransform().LocalPosition().x; };
    Frames(30);
    EXPECT_NEAR(x(), 10.0f * static_cast<float>(GameTime()), 1e-3f);
    // Game time is now about 1.5 s, past the turning point at 1 s, so x is 10 x (2 - 1.5) = 5 and
    // falling.
    Frames(60);
    EXPECT_NEAR(x(), 10.0f * (2.0f - static_cast<float>(GameTime())), 1e-3f) << "on its way back";
    sway.SetEnabled(false);
    const float held = x();
    Frames(20);
    sway.SetEnabled(true);
    Frames(40);
    EXPECT_EQ(x(), held) << "a later enable does not start it again";
}

TEST_F(AnimatorsTest, ASpinnerTurnsAboutItsOwnAxesOnGameTime) {
    engine::SceneObject& spinner = AddRoot("Spinner");
    // The tilt makes the object's own y axis differ from the world's, so a spin about the world
    // axis would end in another pose.
    spinner.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    const glm::quat start = spinner.GetTransform().LocalRotation();
    auto& rotator = spinner.AddComponent<VX::Utility::SimpleRotator>();
    test_support::Configure(engine, rotator, R"({"rotationSpeed": [0, 90, 0]})");
    Frames(60);
    // Multiplying on the right applies the turn in the object's own axes.
    const glm::quat expected = start * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(spinner.GetTransform().LocalRotation(), expected)), 1.0f, 1e-4f);
    engine.GetClock().SetTimeScale(0.0f);
    const glm::quat paused = spinner.GetTransform().LocalRotation();
    Frames(30);
    EXPECT_EQ(spinner.GetTransform().LocalRotation(), paused);
}

struct FrameRateCase {
    double frameTime;
    const char* shown;
};

TEST_F(AnimatorsTest, TheFrameRateSettlesOnTheFrameTimeAndIsRoundedUp) {
    // 1 / 0.022 is about 45.45 and is shown as 46, which tells rounding up from rounding to
    // nearest.
    const FrameRateCase cases[] = {{1.0 / 60.0, "60"}, {0.022, "46"}, {1.0 / 24.5, "25"}};
    for (const FrameRateCase& c : cases) {
        engine::Text& text = AddRoot("Fps").AddComponent<engine::Text>();
        auto& counter = Place<VX::Utility::FPSText>();
        counter.fpsText = &text;
        Frames(1, c.frameTime);
        EXPECT_NEAR(counter.DeltaTime(), c.frameTime * 0.1, 1e-6) << "a tenth of the way at first";
        Frames(300, c.frameTime);
        EXPECT_NEAR(counter.DeltaTime(), c.frameTime, 1e-6);
        EXPECT_EQ(text.GetText(), c.shown) << "frames of " << c.frameTime << " s";
        // Each case needs a new counter, because the smoothing has to begin from zero again.
        engine.Destroy(counter.GetObject());
        engine.Destroy(text.GetObject());
    }
}

TEST_F(AnimatorsTest, TheDepthSwitchTurnsOnItsOwnCamerasDepthTexture) {
    engine::SceneObject& object = AddRoot("Camera");
    auto& camera = object.AddComponent<engine::Camera>();
    auto& depth = object.AddComponent<DepthTexture>();
    // The switch acts in the first frame, not when the component is added.
    EXPECT_EQ(camera.depthTextureMode, engine::DepthTextureMode::None);
    Frames(1);
    EXPECT_EQ(depth.Cam(), &camera);
    EXPECT_EQ(camera.depthTextureMode, engine::DepthTextureMode::Depth);

    AddRoot("Bare").AddComponent<DepthTexture>();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not set"));
}

}  // namespace
