// Haptic pulses on a device with and without rich haptics: what is recorded, when,
// what plays nothing, and how each pulse rumbles a gamepad.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RumbleDevice.h"
#include "engine/time/Clock.h"

namespace {

using engine::HapticPulse;
using engine::HapticType;
using engine::RumbleProfile;

// Plays pulses through engine::Haptics on a clock moved by hand, then checks the list of pulses it
// keeps and the calls it makes to a rumble device. RecordingRumble is that device. Haptics takes
// ownership of it, so it writes to a vector owned by the test, which must outlive the last pulse
// played.
struct RecordingRumble : engine::RumbleDevice {
    explicit RecordingRumble(std::vector<RumbleProfile>& rumbles) : rumbles(rumbles) {}
    void Rumble(float low, float high, int milliseconds) override {
        rumbles.push_back({low, high, milliseconds});
    }
    std::vector<RumbleProfile>& rumbles;
};

class HapticsTest : public testing::Test {
  protected:
    const std::vector<HapticPulse>& Pulses() const { return haptics.Pulses(); }

    // Declared before haptics, which is constructed from it; members are initialized in this
    // order.
    engine::Clock clock;
    engine::Haptics haptics{clock};
};

TEST_F(HapticsTest, EveryPlayOfAKindIsRecordedWithTheGameTime) {
    EXPECT_TRUE(haptics.SupportsRichHaptics()) << "headless devices support rich haptics";
    clock.Advance(0.2);
    haptics.Play(HapticType::Success, true);
    // At half speed the next 0.2 seconds add only 0.1 of game time, so the later pulses are
    // stamped 0.2 + 0.1 = 0.3.
    clock.SetTimeScale(0.5f);
    clock.Advance(0.2);
    haptics.Play(HapticType::SoftImpact, false);
    haptics.PlayWithFallback(HapticType::Warning);
    ASSERT_EQ(Pulses().size(), 3u);
    EXPECT_EQ(Pulses()[0].kind, HapticType::Success);
    EXPECT_DOUBLE_EQ(Pulses()[0].gameTime, 0.2);
    EXPECT_TRUE(Pulses()[0].rumble);
    EXPECT_FALSE(Pulses()[0].fallback);
    EXPECT_EQ(Pulses()[1].kind, HapticType::SoftImpact);
    // In doubles 0.2 + 0.1 is not exactly 0.3, so the comparison has to allow for rounding.
    EXPECT_DOUBLE_EQ(Pulses()[1].gameTime, 0.3) << "game time, not real time";
    EXPECT_FALSE(Pulses()[1].rumble);
    EXPECT_EQ(Pulses()[2].kind, HapticType::Warning);
    EXPECT_FALSE(Pulses()[2].fallback) << "rich haptics need no fallback";
}

TEST_F(HapticsTest, WithoutRichHapticsOnlyTheFallbackVibrates) {
    haptics.SetSupportsRichHaptics(false);
    haptics.Play(HapticType::HeavyImpact, true);
    EXPECT_TRUE(Pulses().empty());
    haptics.PlayWithFallback(HapticType::HeavyImpact);
    ASSERT_EQ(Pulses().size(), 1u);
    EXPECT_TRUE(Pulses()[0].fallback);
    EXPECT_FALSE(Pulses()[0].rumble);
}

TEST_F(HapticsTest, TheKindNonePlaysNothing) {
    // Tries both settings, since Play and PlayWithFallback each behave differently with and
    // without rich haptics.
    for (bool rich : {true, false}) {
        haptics.SetSupportsRichHaptics(rich);
        haptics.Play(HapticType::None, true);
        haptics.PlayWithFallback(HapticType::None);
    }
    EXPECT_TRUE(Pulses().empty());
}

TEST_F(HapticsTest, EveryPulsePlayedRumblesTheGamepadOnce) {
    std::vector<RumbleProfile> rumbles;
    haptics.SetRumbleDevice(std::make_unique<RecordingRumble>(rumbles));
    haptics.Play(HapticType::HeavyImpact, true);
    // The false flag is recorded with the pulse but does not keep the gamepad from rumbling.
    haptics.Play(HapticType::Selection, false);
    haptics.PlayWithFallback(HapticType::Failure);
    haptics.Play(HapticType::None, true);
    haptics.SetSupportsRichHaptics(false);
    haptics.Play(HapticType::Success, true);
    haptics.PlayWithFallback(HapticType::Success);

    // Six calls give four rumbles. PlayWithFallback uses the kind's own profile while rich haptics
    // are supported and the plain one when they are not.
    const RumbleProfile expected[] = {
        engine::Haptics::RumbleFor(HapticType::HeavyImpact),
        engine::Haptics::RumbleFor(HapticType::Selection),
        engine::Haptics::RumbleFor(HapticType::Failure),
        engine::Haptics::plainRumble,
    };
    // Must stop on a mismatch, because the loop indexes expected by the size of rumbles.
    ASSERT_EQ(rumbles.size(), std::size(expected)) << "nothing for None or an unsupported rich one";
    for (std::size_t i = 0; i < rumbles.size(); ++i) {
        EXPECT_EQ(rumbles[i].low, expected[i].low) << i;
        EXPECT_EQ(rumbles[i].high, expected[i].high) << i;
        EXPECT_EQ(rumbles[i].milliseconds, expected[i].milliseconds) << i;
    }
}

TEST_F(HapticsTest, EveryKindButNoneHasARumbleThatCanBeFelt) {
    // Walks the enum's values, so a new kind is checked without editing this test.
    for (const HapticType kind : engine::EnumValues<HapticType>()) {
        const std::string_view name = engine::EnumName(kind);
        const RumbleProfile profile = engine::Haptics::RumbleFor(kind);
        if (kind == HapticType::None) {
            EXPECT_EQ(profile.milliseconds, 0);
            continue;
        }
        EXPECT_GT(profile.milliseconds, 0) << name;
        // Tests the sum, so a profile may leave one of the two strengths at zero.
        EXPECT_GT(profile.low + profile.high, 0.0f) << name;
        EXPECT_LE(profile.low, 1.0f) << name;
        EXPECT_LE(profile.high, 1.0f) << name;
    }
    EXPECT_NE(engine::Haptics::RumbleFor(HapticType::HeavyImpact).low,
              engine::Haptics::RumbleFor(HapticType::LightImpact).low);
}

}  // namespace
