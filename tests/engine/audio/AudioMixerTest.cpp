// The mixer as the output hears it: the music group's low-pass, volumes in
// decibels down to exact silence, ramps between blocks, groups feeding groups,
// exposed parameters by name and layouts that do not hold together.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "tests/engine/audio/AudioTestSupport.h"

namespace audio_test {
namespace {

using engine::AudioMixer;
using engine::AudioMixerGroup;
using engine::ExposedParameter;
using engine::LowPassSettings;
using engine::MixerControl;
using ::testing::HasSubstr;

// Takes a ratio of amplitudes, hence the factor 20: a ratio of 0.5 gives about -6.02. A ratio of
// zero gives minus infinity, which still passes a check for an upper bound.
double Decibels(double ratio) {
    return 20.0 * std::log10(ratio);
}

class AudioMixerTest : public AudioTest {
  protected:
    /// A looping clip through `group`.
    engine::AudioSource& Loop(engine::AudioClip& clip, const std::string& group) {
        // The source is given the clip's address, so the caller must keep the clip alive for as
        // long as the engine is stepped with this source playing.
        engine::AudioSource& source = AddSource(group);
        source.clip = &clip;
        source.loop = true;
        source.Play();
        return source;
    }
    float Value(std::string_view name) {
        // Starting from NaN makes a failed lookup visible twice: the expectation here fails, and
        // so does any later comparison, since NaN equals nothing.
        float value = std::numeric_limits<float>::quiet_NaN();
        EXPECT_TRUE(mixer.GetFloat(name, value)) << name;
        return value;
    }
};

TEST_F(AudioMixerTest, TheMusicLowpassAt100HzTakesAFiveKilohertzToneDownByOver30Decibels) {
    engine::AudioClip tone = SineClip(5000.0f, 1.0f, 0.5f);
    Loop(tone, "Music");
    // Runs 30 blocks after the change, so that the filter has settled, and then measures the last
    // block alone.
    const auto settledRms = [&](float cutoff) {
        EXPECT_TRUE(mixer.SetFloat("MusicLowpass", cutoff));
        Run(0.5);
        return Rms(Block());
    };
    const double open = settledRms(5000.0f);
    const double muffled = settledRms(100.0f);
    // A sine of amplitude 0.5 has an RMS of 0.354; at its cut-off the filter takes 3 dB.
    EXPECT_NEAR(open, 0.5 / std::sqrt(2.0) / std::sqrt(2.0), 0.02);
    // At -30 dB the muffled tone has at most about 3.2% of the open one's amplitude.
    EXPECT_LE(Decibels(muffled / open), -30.0) << "open " << open << ", muffled " << muffled;
}

TEST_F(AudioMixerTest, TheLowpassLetsLowTonesThroughAndLeavesTheSoundGroupAlone) {
    engine::AudioClip low = SineClip(100.0f, 1.0f, 0.5f);
    engine::AudioClip high = SineClip(5000.0f, 1.0f, 0.5f);
    mixer.SetFloat("MusicLowpass", 100.0f);
    engine::AudioSource& music = Loop(low, "Music");
    Run(0.5);
    // A 100 Hz period lasts 480 frames, so a block of 800 holds one and two thirds of them and its
    // RMS depends on where in the wave it starts. Hence the half decibel of slack.
    EXPECT_NEAR(Decibels(Rms(Block()) / (0.5 / std::sqrt(2.0))), -3.0, 0.5);
    // Both sources sit on the same speaker and would add up in the block. With the music off, the
    // block holds the Sound group's tone alone.
    music.SetEnabled(false);
    Loop(high, "Sound");
    Run(0.5);
    EXPECT_NEAR(Rms(Block()), 0.5 / std::sqrt(2.0), 1e-3);
}

TEST_F(AudioMixerTest, MovingTheCutoffEveryFrameStaysSmoothAndBounded) {
    engine::AudioClip tone = SineClip(1000.0f, 1.0f, 0.5f);
    Loop(tone, "Music");
    mixer.SetFloat("MusicLowpass", 100.0f);
    Run(0.5);
    // Remembers the last left sample of a block, to be compared with the first one of the next. A
    // new cut-off arrives between two blocks, so that is the seam where a click would show.
    double previousLast = Left(799);
    double largestJump = 0;
    // Up to 5 kHz and back down over two seconds, one new cut-off per frame, as a ramp does.
    for (int step = 0; step <= 120; ++step) {
        // Rises from 0 to 1 at step 60 and falls back to 0 at step 120. Steps 30 and 90 both give
        // 0.5, a cut-off of 2550 Hz.
        const double through = step <= 60 ? step / 60.0 : (120 - step) / 60.0;
        mixer.SetFloat("MusicLowpass", static_cast<float>(100.0 + 4900.0 * through));
        engine.Step(frame);
        ASSERT_LE(Peak(Block()), 0.75) << "step " << step;
        largestJump = std::max(largestJump, std::abs(Left(0) - previousLast));
        previousLast = Left(799);
    }
    // A 1 kHz sine of amplitude 0.5 moves at most 0.065 between two frames; a click would not.
    EXPECT_LT(largestJump, 0.1);
}

TEST_F(AudioMixerTest, ALowpassRingsOnWithNothingRoutedToItThenFallsToExactSilence) {
    // Both levels are powers of two, which a float holds exactly. This lets the end of the test
    // compare the remaining 0.125 for equality.
    engine::AudioClip loud = ConstantClip(0.5f, 1.0);
    engine::AudioClip quiet = ConstantClip(0.125f, 1.0);
    mixer.SetFloat("MusicLowpass", 100.0f);
    engine::AudioSource& music = Loop(loud, "Music");
    Loop(quiet, "Sound");
    Run(0.5);
    music.SetEnabled(false);
    // One step only: the block right after the source goes quiet is the one in which the filter's
    // tail is still strong.
    engine.Step(frame);
    EXPECT_GT(Left(0), 0.125f + 0.4f) << "the music's filter carries its state into the block";
    EXPECT_LT(Left(799), Left(0)) << "and dies away";
    Run(2.0);
    EXPECT_EQ(Left(0), 0.125f) << "at rest, the music group adds nothing, not even rounding";
    EXPECT_EQ(Left(799), 0.125f);
}

TEST_F(AudioMixerTest, MinusEightyDecibelsAndBelowAreExactSilence) {
    engine::AudioClip clip = ConstantClip(0.5f, 1.0);
    Loop(clip, "Sound");
    for (float volume : {-80.0f, -80.5f, -200.0f}) {
        // Each round goes back to full volume and plays there first, so silence has to be reached
        // from a sounding group.
        ASSERT_TRUE(mixer.SetFloat("SoundVolume", 0.0f));
        Run(0.1);
        ASSERT_TRUE(mixer.SetFloat("SoundVolume", volume));
        // The first block still ramps down from full volume. Only the second lies wholly at the
        // new volume, so only that one is checked for zeros.
        engine.Step(frame);
        engine.Step(frame);
        for (float sample : Block()) {
            ASSERT_EQ(sample, 0.0f) << volume << " dB";
        }
    }
    mixer.SetFloat("SoundVolume", -79.0f);
    Run(0.1);
    // One decibel above the limit the group still sounds, at 0.5 x 0.000112, or about 0.000056.
    EXPECT_NEAR(Left(0), 0.5 * std::pow(10.0, -79.0 / 20.0), 1e-9);
}

TEST_F(AudioMixerTest, DecibelsScaleTheGroupAndParentsScaleTheirChildren) {
    engine::AudioClip clip = ConstantClip(0.5f, 1.0);
    Loop(clip, "Sound");
    struct Case {
        float master;
        float sound;
        float gain;
    };
    // The fixture's mixer exposes no parameter for Master, so this one is built with both volumes
    // exposed.
    AudioMixer nested("Nested",
                      {{"Master", "", 0.0f, std::nullopt}, {"Sound", "Master", 0.0f, std::nullopt}},
                      {{"MasterVolume", "Master", MixerControl::Volume},
                       {"SoundVolume", "Sound", MixerControl::Volume}});
    // The source is already playing when it is moved from the fixture's mixer to this one.
    Speaker().GetComponent<engine::AudioSource>()->SetOutput(&nested, "Sound");
    // Gains multiply down the chain: -6.0206 dB is a factor of 0.5, so setting it on both groups
    // gives 0.25. A silent Master silences Sound even at 0 dB.
    for (const Case c : {Case{0, 0, 1}, Case{0, -6.0206f, 0.5f}, Case{-6.0206f, -6.0206f, 0.25f},
                         Case{-80, 0, 0}, Case{6.0206f, 0, 2}}) {
        nested.SetFloat("MasterVolume", c.master);
        nested.SetFloat("SoundVolume", c.sound);
        // Three blocks: the first may ramp from the previous case's volumes, and the last is
        // steady when it is read.
        Run(0.05);
        EXPECT_NEAR(Left(400), 0.5 * c.gain, 1e-5) << c.master << " / " << c.sound;
    }
}

TEST_F(AudioMixerTest, AVolumeChangeRampsAcrossOneBlock) {
    engine::AudioClip clip = ConstantClip(0.5f, 1.0);
    Loop(clip, "Sound");
    Run(0.1);
    mixer.SetFloat("SoundVolume", AudioMixer::silentVolume);
    engine.Step(frame);
    // Frame k plays at a gain of (799 - k) / 800. Frame 0 has already taken one step down, frame
    // 399 is at exactly half and frame 799 reaches zero, so the next block can go on at the new
    // volume.
    EXPECT_NEAR(Left(0), 0.5 * 799.0 / 800.0, 1e-6);
    EXPECT_NEAR(Left(399), 0.25, 1e-6);
    EXPECT_NEAR(Left(799), 0.0, 1e-6);
    for (std::size_t i = 1; i < 800; ++i) {
        ASSERT_LT(Left(i), Left(i - 1)) << "frame " << i;
    }
}

TEST_F(AudioMixerTest, AGroupNotMixedLastBlockStartsAtItsVolumeWithoutARamp) {
    // Switched off while nothing played, a sound must not fade out audibly when it starts:
    // neither in the very first block nor after blocks in which the mixer had nothing to mix.
    engine::AudioClip clip = ConstantClip(0.5f, 1.0);
    for (double idle : {0.0, 0.1}) {
        // Full volume comes first, so that a mixer ramping from a remembered gain would be heard
        // at the start of the block.
        mixer.SetFloat("SoundVolume", 0.0f);
        // An idle time of 0 steps no block at all; 0.1 s steps six with no source playing in the
        // group.
        Run(idle);
        mixer.SetFloat("SoundVolume", AudioMixer::silentVolume);
        engine::AudioSource& source = Loop(clip, "Sound");
        engine.Step(frame);
        EXPECT_EQ(Peak(Block()), 0.0) << idle << " s idle";
        // Takes the sound out and mixes one block without it, so that the next round finds the
        // group idle again.
        source.SetEnabled(false);
        engine.Step(frame);
    }
}

TEST_F(AudioMixerTest, ParametersAreReadAndWrittenByName) {
    EXPECT_EQ(Value("MusicLowpass"), 5000.0f);
    EXPECT_TRUE(mixer.SetFloat("MusicLowpass", 250.0f));
    EXPECT_EQ(Value("MusicLowpass"), 250.0f);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -12.5f));
    EXPECT_EQ(Value("MusicVolume"), -12.5f);
    // The fixture lays its groups out as Master, Sound, Music, so index 2 is Music. Writing the
    // parameter changes the volume of the group itself.
    EXPECT_EQ(mixer.Groups()[2].volume, -12.5f);
    EXPECT_EQ(Value("SoundVolume"), 0.0f) << "each name has its own group";
}

TEST_F(AudioMixerTest, UnknownNamesAndValuesThatAreNotNumbersAreRefused) {
    // Names must match exactly: wrong case, a trailing space, a group's own name and the empty
    // name are all refused.
    for (const char* name : {"", "soundvolume", "SoundVolume ", "Master", "Lowpass"}) {
        float value = 7.0f;
        EXPECT_FALSE(mixer.GetFloat(name, value)) << name;
        EXPECT_EQ(value, 7.0f) << "left as it was";
        EXPECT_FALSE(mixer.SetFloat(name, 1.0f)) << name;
    }
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(mixer.SetFloat("MusicVolume", bad));
    }
    // The refused writes leave the earlier volume in place.
    EXPECT_EQ(Value("MusicVolume"), 0.0f);
}

TEST(AudioMixerLayoutTest, LayoutsThatDoNotHoldTogetherAreRefused) {
    using Groups = std::vector<AudioMixerGroup>;
    using Parameters = std::vector<ExposedParameter>;
    const AudioMixerGroup master{"Master", "", 0.0f, std::nullopt};
    // In a group, an empty parent marks a root. A parent has to be declared before its children,
    // which also rules out cycles: a group naming itself as parent is refused because it is not
    // yet declared at that point.
    struct Case {
        Groups groups;
        Parameters parameters;
        const char* message;
    };
    const Case cases[] = {
        {{}, {}, "at least one group"},
        {{{"", "", 0.0f, std::nullopt}}, {}, "needs a name"},
        {{master, master}, {}, "used by an earlier group"},
        {{master, {"Sound", "Mastr", 0.0f, std::nullopt}}, {}, "parent \"Mastr\""},
        {{{"Sound", "Master", 0.0f, std::nullopt}, master}, {}, "declared before it"},
        {{master, {"Loop", "Loop", 0.0f, std::nullopt}}, {}, "declared before it"},
        {{{"Master", "", 0.0f, LowPassSettings{0.0f, 0.7f}}}, {}, "cut-off and resonance"},
        {{master}, {{"V", "Sound", MixerControl::Volume}}, "no group \"Sound\""},
        {{master}, {{"", "Master", MixerControl::Volume}}, "needs a name"},
        {{master}, {{"Cut", "Master", MixerControl::LowpassCutoff}}, "no low-pass filter"},
        {{master},
         {{"V", "Master", MixerControl::Volume}, {"V", "Master", MixerControl::Volume}},
         "used by an earlier parameter"},
    };
    for (const Case& c : cases) {
        try {
            // The object is dropped at once, since only the constructor's checks are under test.
            AudioMixer("Broken", c.groups, c.parameters);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(AudioMixerGainTest, DecibelsBecomeLinearGain) {
    struct Case {
        float volume;
        float gain;
    };
    // The gain is 10 to the power of volume / 20, so -60 dB gives 0.001 and 20 dB gives 10. From
    // -80 dB down it is 0 and not the 0.0001 of the formula, a difference the tolerance of 0.00001
    // can tell.
    for (const Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-60, 0.001f},
                         Case{-80, 0}, Case{-144, 0}, Case{20, 10}}) {
        EXPECT_NEAR(AudioMixer::Gain(c.volume), c.gain, 1e-5) << c.volume;
    }
    EXPECT_EQ(AudioMixer::Gain(-80.0f), 0.0f);
}

}  // namespace
}  // namespace audio_test
