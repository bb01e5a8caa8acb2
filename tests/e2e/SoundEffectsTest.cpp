// The real club with the music off: a purchase, a merge and an earning landing are each
// heard (their sound plays and the mixed output carries energy), and nothing is heard
// with the sound switch off; the earnings' sound plays a few times a second at most.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "framework/audio/AudioData.h"
#include "framework/audio/AudioID.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/ScriptableAudio.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventRunner.h"
#include "framework/persistence/CurrencyManager.h"
#include "game/feedback/SoundCues.h"
#include "tests/game/GameFixture.h"
#include "tests/support/ClubBot.h"

namespace {

using VX::Managers::Audio::AudioID;

/// Sum of squared samples below which a window counts as silence.
constexpr double silence = 1e-9;
/// What a short effect mixed at its volume reaches within a tenth of a second, at the least.
constexpr double heard = 1e-2;

class SoundEffectsTest : public GameFixture<>, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        engine.Audio().SetOutput(
            std::make_unique<engine::NullAudioOutput>(engine::NullAudioOutput::Record::LastBlock));
        Store().SetInt("MusicState", 0);
        Store().SetInt("SoundFxState", GetParam() ? 1 : 0);
        Store().SetFloat("Currency0", 100000.0f);
        Boot(30);
        engine.Ui().Pointer().Press({360, 640});
        engine.Ui().Pointer().Release({360, 640});
        Seconds(1.0);
    }

    /// The energy mixed over the next `seconds`.
    double Energy(double seconds) {
        double sum = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            Steps(1);
            const auto& output = dynamic_cast<engine::NullAudioOutput&>(engine.Audio().Output());
            for (const float sample : output.LastBlock()) {
                sum += static_cast<double>(sample) * sample;
            }
        }
        return sum;
    }

    engine::AudioSource& Source(AudioID sound) {
        std::vector<engine::AudioSource*> sources;
        VX::Managers::MainManager::Instance(engine).AudioManager().GetObject().GetComponents(
            sources);
        return *sources.at(static_cast<std::size_t>(sound));
    }

    void Press(const std::string& name) {
        ASSERT_TRUE(test_support::PressIfPressable(engine, name)) << name;
    }

    /// The effect of `sound` is heard, or with the sound off nothing is.
    void ExpectHeard(AudioID sound, double energy) {
        if (GetParam()) {
            EXPECT_TRUE(Source(sound).IsPlaying()) << engine::EnumName(sound);
            EXPECT_GT(energy, heard) << engine::EnumName(sound);
        } else {
            EXPECT_LT(energy, silence) << engine::EnumName(sound);
        }
    }

    float Money() {
        return VX::Managers::MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount;
    }
};

TEST_P(SoundEffectsTest, APurchaseAMergeAndAnEarningAreHeardOnlyWithTheSoundOn) {
    Press("BuyDancerButton");
    ExpectHeard(AudioID::Put, Energy(0.1));
    Seconds(0.5);
    Press("BuyDancerButton");
    Seconds(0.5);
    Press("MergeButton");
    ExpectHeard(AudioID::Throw, Energy(0.1));

    // Waits for the next label to land on the display, which is when the money is earned.
    const float before = Money();
    for (int frame = 0; frame < 180 && Money() <= before; ++frame) {
        Steps(1);
    }
    ASSERT_GT(Money(), before) << "an earning landed";
    ExpectHeard(AudioID::Collect, Energy(0.1));
}

TEST_P(SoundEffectsTest, EarningsAreHeardAFewTimesASecondAtMost) {
    // Right after the floor's own label lands (one a second), so its sound is over and the
    // next one is far off by the end of each window.
    const auto afterALanding = [this] {
        const float before = Money();
        for (int frame = 0; frame < 120 && Money() <= before; ++frame) {
            Steps(1);
        }
        Seconds(0.6);
    };
    const auto earn = [this](int times) {
        for (int i = 0; i < times; ++i) {
            VX::Managers::Events::EventRunner::EarnCurrency(engine, 0, 1.0f, false);
        }
    };
    afterALanding();
    earn(1);
    const double one = Energy(0.1);
    afterALanding();
    earn(10);
    const double ten = Energy(0.1);
    if (GetParam()) {
        EXPECT_GT(one, heard);
        EXPECT_NEAR(ten, one, one * 0.05) << "ten earnings in one frame sound as one";
    } else {
        EXPECT_LT(one + ten, silence);
    }

    // One earning every frame for two seconds: each play stamps its entry's time, the sound
    // switch on or off (off, the group is silent).
    const VX::Managers::Audio::AudioData& collect =
        engine.Assets()
            .Load<VX::Managers::Audio::ScriptableAudio>("ScriptableAudio")
            .audioData.at(static_cast<std::size_t>(AudioID::Collect));
    int plays = 0;
    float lastPlay = collect.lastTime;
    for (int frame = 0; frame < 120; ++frame) {
        earn(1);
        Steps(1);
        plays += collect.lastTime != lastPlay ? 1 : 0;
        lastPlay = collect.lastTime;
    }
    EXPECT_GE(plays, static_cast<int>(2 / Game::SoundCues::collectGap) - 1);
    EXPECT_LE(plays, static_cast<int>(2 / Game::SoundCues::collectGap) + 1);
}

INSTANTIATE_TEST_SUITE_P(SoundSwitch, SoundEffectsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "SoundOn" : "SoundOff"; });

}  // namespace
