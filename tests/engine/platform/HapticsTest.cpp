// Haptic pulses on a device with and without rich haptics: what is recorded, when,
// and what plays nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/time/Clock.h"

namespace {

using engine::HapticPulse;
using engine::HapticType;

class HapticsTest : public testing::Test {
  protected:
    const std::vector<HapticPulse>& Pulses() const { return haptics.Pulses(); }

    engine::Clock clock;
    engine::Haptics haptics{clock};
};

TEST_F(HapticsTest, EveryPlayOfAKindIsRecordedWithTheGameTime) {
    EXPECT_TRUE(haptics.SupportsRichHaptics()) << "headless devices support rich haptics";
    clock.Advance(0.2);
    haptics.Play(HapticType::Success, true);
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
    for (bool rich : {true, false}) {
        haptics.SetSupportsRichHaptics(rich);
        haptics.Play(HapticType::None, true);
        haptics.PlayWithFallback(HapticType::None);
    }
    EXPECT_TRUE(Pulses().empty());
}

}  // namespace
