// Haptic pulses through the controller of the manager scene: the vibration switch,
// the tenth-of-a-second throttle on game time, and rich haptics or the fallback.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Haptics.h"
#include "framework/FrameworkFixture.h"
#include "framework/audio/HapticController.h"
#include "framework/audio/SettingsManager.h"
#include "framework/core/MainManager.h"

namespace {

using engine::HapticType;
using VX::Utility::HapticController;

// Requests pulses from the manager scene's haptic controller and reads what reached the engine's
// record of pulses. Each accepted request closes a throttle, visible as the controller's vibrate
// flag, which opens again after a tenth of a second of game time. Tests therefore step frames
// between requests: 3 frames are too few, 7 are enough. The record only grows within a test, so
// its size tells whether a request got through.
class HapticControllerTest : public FrameworkFixture {
  protected:
    HapticControllerTest() { Boot(); }

    HapticController& Controller() { return HapticController::Instance(engine); }
    const std::vector<engine::HapticPulse>& Pulses() { return engine.Haptics().Pulses(); }
};

TEST_F(HapticControllerTest, TheControllerIsTheOneOfTheManagerScene) {
    EXPECT_EQ(Controller().GetObject().GetName(), "HapticController");
    EXPECT_EQ(Controller().GetObject().GetScene()->GetName(), "ManagerScene");
}

TEST_F(HapticControllerTest, RequestsWithinATenthOfASecondGiveOnePulse) {
    Controller().Vibrate(HapticType::Success);
    Steps(3);
    Controller().Vibrate(HapticType::SoftImpact);
    ASSERT_EQ(Pulses().size(), 1u) << "0.05 s after the first pulse";
    EXPECT_EQ(Pulses()[0].kind, HapticType::Success);
    EXPECT_FALSE(Controller().vibrate);
    Steps(4);
    EXPECT_TRUE(Controller().vibrate);
    Controller().Vibrate(HapticType::SoftImpact);
    // Two and not three: the request refused at 0.05 s was dropped, not kept for when the throttle
    // opened.
    ASSERT_EQ(Pulses().size(), 2u) << "0.117 s after the first pulse";
    EXPECT_EQ(Pulses()[1].kind, HapticType::SoftImpact);
}

TEST_F(HapticControllerTest, TheSwitchAndTheDeviceDecideWhatPlays) {
    struct Case {
        bool vibration;
        bool rich;
        std::size_t pulses;
        bool fallback;
        bool rumble;
    };
    for (const Case c : {Case{true, true, 1, false, true}, Case{true, false, 1, true, false},
                         Case{false, true, 0, false, false}, Case{false, false, 0, false, false}}) {
        VX::Managers::MainManager::Instance(engine).SettingsManager().ChangeVib(c.vibration);
        engine.Haptics().SetSupportsRichHaptics(c.rich);
        // Pulses of earlier cases stay in the record, so each case compares the growth and not the
        // size.
        const std::size_t before = Pulses().size();
        Controller().Vibrate(HapticType::MediumImpact);
        // The assertion also guards back() below, which needs a record that is not empty.
        ASSERT_EQ(Pulses().size() - before, c.pulses) << c.vibration << c.rich;
        if (c.pulses) {
            EXPECT_EQ(Pulses().back().fallback, c.fallback);
            EXPECT_EQ(Pulses().back().rumble, c.rumble);
        }
        // Seven frames are about 0.117 s, enough to open the throttle. Otherwise the second case
        // would lose its pulse, and a case expecting none could pass because of the throttle and
        // not the switch.
        Steps(7);
    }
}

TEST_F(HapticControllerTest, WithTheTimeScaleAtZeroTheThrottleStaysDown) {
    Controller().Vibrate(HapticType::LightImpact);
    engine.GetClock().SetTimeScale(0.0f);
    Steps(60);
    Controller().Vibrate(HapticType::LightImpact);
    EXPECT_EQ(Pulses().size(), 1u) << "a second of real time, no game time";
    EXPECT_FALSE(Controller().vibrate);
    engine.GetClock().SetTimeScale(1.0f);
    Steps(7);
    Controller().Vibrate(HapticType::LightImpact);
    EXPECT_EQ(Pulses().size(), 2u);
    // The 60 frames at time scale zero add nothing to game time, so the pulses lie just 7 frames
    // apart on that clock.
    EXPECT_NEAR(Pulses()[1].gameTime - Pulses()[0].gameTime, 7.0 / 60.0, 1e-9);
}

// No frame is stepped between the two requests, so elapsed time cannot open the throttle;
// switching the object off and on has to do it.
TEST_F(HapticControllerTest, ADeactivatedControllerComesBackReadyToVibrate) {
    HapticController& controller = Controller();
    controller.Vibrate(HapticType::Selection);
    controller.GetObject().SetActive(false);
    controller.GetObject().SetActive(true);
    EXPECT_TRUE(controller.vibrate);
    controller.Vibrate(HapticType::Selection);
    EXPECT_EQ(Pulses().size(), 2u);
}

}  // namespace
