// Tones made in code: their length, envelope, pitch and glide, and the tones that
// are refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/ToneSynth.h"

namespace {

using engine::Tone;
using engine::Waveform;
using ::testing::HasSubstr;

/// Upward crossings of zero on the left channel: one per period.
int Periods(const std::vector<float>& samples) {
    // Samples are interleaved, so a step of 2 stays on the left channel. A tone that starts at
    // zero has no negative sample before it and its first period goes uncounted, which is one
    // reason why callers allow a small difference.
    int crossings = 0;
    for (std::size_t i = 2; i < samples.size(); i += 2) {
        if (samples[i - 2] < 0.0f && samples[i] >= 0.0f) {
            ++crossings;
        }
    }
    return crossings;
}

// Volume, attack and release keep their defaults here; tests that depend on them set them on the
// result.
Tone Make(Waveform waveform, float start, float end, float duration) {
    Tone tone;
    tone.waveform = waveform;
    tone.startFrequency = start;
    tone.endFrequency = end;
    tone.duration = duration;
    return tone;
}

TEST(ToneSynthTest, EachWaveformHasItsFrequencyAndLevel) {
    struct Case {
        Waveform waveform;
        /// Root mean square of a full-scale period.
        double rms;
    };
    for (const Case c :
         {Case{Waveform::Sine, 1.0 / std::sqrt(2.0)},
          Case{Waveform::Triangle, 1.0 / std::sqrt(3.0)}, Case{Waveform::Square, 1.0}}) {
        Tone tone = Make(c.waveform, 1000.0f, 1000.0f, 0.5f);
        tone.volume = 0.5f;
        const std::vector<float> samples = engine::SynthesizeTone(tone);
        // Half a second at 48000 frames per second is 24000 frames, and 1000 Hz fits 500 periods
        // into it.
        ASSERT_EQ(samples.size(), 24000u * engine::audioChannels);
        EXPECT_NEAR(Periods(samples), 500, 1);
        double sum = 0;
        for (std::size_t i = 0; i < samples.size(); i += 2) {
            ASSERT_EQ(samples[i], samples[i + 1]) << "both channels carry the same tone";
            sum += double{samples[i]} * samples[i];
        }
        // The sum covers one channel, hence the division by frames and not by samples. For the
        // sine the expected level is 0.5 * 0.707, about 0.354.
        EXPECT_NEAR(std::sqrt(sum / 24000.0), 0.5 * c.rms, 0.005);
    }
}

TEST(ToneSynthTest, AGlidePassesThroughEveryFrequencyBetweenItsEnds) {
    // From 500 Hz to 1500 Hz over a second: 1000 periods on average, and twice as many periods
    // in the last tenth as in the first.
    const std::vector<float> samples =
        engine::SynthesizeTone(Make(Waveform::Sine, 500.0f, 1500.0f, 1.0f));
    // The average of 1000 Hz holds only for a glide that is linear in frequency. One that rose by
    // equal ratios would average about 910 Hz and fail here.
    EXPECT_NEAR(Periods(samples), 1000, 2);
    const auto tenth = static_cast<std::ptrdiff_t>(4800 * engine::audioChannels);
    const std::vector<float> first(samples.begin(), samples.begin() + tenth);
    const std::vector<float> last(samples.end() - tenth, samples.end());
    // The first 4800 frames are 0.1 s, in which the pitch goes from 500 to 600 Hz: 550 Hz on
    // average, so 55 periods. The last tenth goes from 1400 to 1500 Hz, which gives 145.
    EXPECT_NEAR(Periods(first), 55, 2);
    EXPECT_NEAR(Periods(last), 145, 2);
}

TEST(ToneSynthTest, TheEnvelopeRisesFromSilenceAndFallsBackToIt) {
    // A square wave has the same magnitude throughout its period, so the absolute value of a
    // single sample reads the envelope directly, whichever half of the wave it falls in.
    Tone tone = Make(Waveform::Square, 200.0f, 200.0f, 0.1f);
    tone.attack = 0.01f;
    tone.release = 0.05f;
    tone.volume = 0.8f;
    const std::vector<float> samples = engine::SynthesizeTone(tone);
    const std::size_t frames = samples.size() / 2;
    ASSERT_EQ(frames, 4800u);
    EXPECT_EQ(samples.front(), 0.0f);
    EXPECT_EQ(samples[(frames - 1) * 2], 0.0f);
    // The attack of 0.01 s lasts 480 frames, so frame 240 has half of the 0.8 volume. The release
    // lasts 2400 frames, which puts its midpoint 1200 frames before the last one.
    EXPECT_NEAR(std::abs(samples[240 * 2]), 0.4f, 1e-3) << "halfway through the attack";
    EXPECT_FLOAT_EQ(std::abs(samples[1000 * 2]), 0.8f) << "between attack and release";
    EXPECT_NEAR(std::abs(samples[(frames - 1 - 1200) * 2]), 0.4f, 1e-3)
        << "halfway through the release";
}

TEST(ToneSynthTest, TonesOutOfRangeAreRefused) {
    struct Case {
        Tone tone;
        const char* message;
    };
    // Each part alone fits into 0.1 s, but together they take 0.13 s, so it is their sum that must
    // be refused.
    Tone longAttack = Make(Waveform::Sine, 440, 440, 0.1f);
    longAttack.attack = 0.08f;
    longAttack.release = 0.05f;
    Tone negativeRelease = Make(Waveform::Sine, 440, 440, 0.1f);
    negativeRelease.release = -0.01f;
    Tone loud = Make(Waveform::Sine, 440, 440, 0.1f);
    loud.volume = 1.5f;
    // The message has to name the offending field, so a tone refused for another reason still
    // fails. 24000 Hz is half the sample rate and already too high. NaN compares false with
    // everything, so a range check must be written to reject it.
    const Case cases[] = {
        {Make(Waveform::Sine, 440, 440, 0.0f), "duration"},
        {Make(Waveform::Sine, 440, 440, 61.0f), "duration"},
        {Make(Waveform::Sine, 0, 440, 0.1f), "startFrequency"},
        {Make(Waveform::Sine, 440, 24000, 0.1f), "endFrequency"},
        {Make(Waveform::Sine, std::nanf(""), 440, 0.1f), "startFrequency"},
        {longAttack, "attack and release"},
        {negativeRelease, "attack and release"},
        {loud, "volume"},
    };
    for (const Case& c : cases) {
        try {
            engine::SynthesizeTone(c.tone);
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
