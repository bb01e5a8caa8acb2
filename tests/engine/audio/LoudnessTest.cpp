// The loudness the master stage works from reads as Debian's loudness meter reads
// it, gating included, and the stage lands on its loudness under its ceiling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/audio/Loudness.h"
#include "tests/engine/audio/MusicTestSupport.h"

namespace music_test {
namespace {

/// `seconds` of a sine of `hz` at `level` on the left and half of it on the right, then
/// `quietSeconds` of it 40 dB down.
std::vector<float> Signal(double hz, double level, double seconds, double quietSeconds = 0) {
    std::vector<float> samples;
    const auto loud = static_cast<std::size_t>(seconds * sampleRate);
    const auto total = loud + static_cast<std::size_t>(quietSeconds * sampleRate);
    for (std::size_t i = 0; i < total; ++i) {
        // A hundredth of the amplitude is 40 dB down, as 20 * log10(100) = 40.
        const double gain = i < loud ? level : level / 100;
        // The phase runs on from the first frame through the quiet stretch, so the wave itself
        // does not restart where the level drops.
        const double value = gain * std::sin(2 * std::numbers::pi * hz * i / sampleRate);
        samples.push_back(static_cast<float>(value));
        samples.push_back(static_cast<float>(value / 2));
    }
    return samples;
}

TEST(LoudnessTest, ReadsAsTheLoudnessMeterReads) {
    const struct {
        const char* what;
        std::vector<float> samples;
    } cases[] = {
        {"1 kHz", Signal(1000, 0.1, 5)},
        {"60 Hz, weighted down", Signal(60, 0.5, 5)},
        {"8 kHz, weighted up", Signal(8000, 0.05, 5)},
        {"a quiet stretch, gated out", Signal(440, 0.3, 3, 3)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(engine::IntegratedLoudness(c.samples), MeterLoudness(c.samples), 0.05)
            << c.what;
    }
    // 96000 zeros are one second of stereo. With no energy to take a logarithm of, the reading has
    // to be minus infinity, not some very low number.
    EXPECT_EQ(engine::IntegratedLoudness(std::vector<float>(96000, 0.0f)),
              -std::numeric_limits<double>::infinity());
}

TEST(LoudnessTest, TheMasterStageLandsOnItsLoudnessUnderItsCeiling) {
    // The levels ask for a large boost, a moderate change and a cut. At -18 this sine peaks near
    // 0.2, far below 0.8, so the ceiling does not hold back the loudness here.
    for (double level : {0.001, 0.1, 0.9}) {
        std::vector<float> samples = Signal(220, level, 4);
        engine::MasterToLoudness(samples, -18.0, 0.8f);
        EXPECT_NEAR(MeterLoudness(samples), -18.0, 0.1) << level;
        EXPECT_LE(PeakOf(samples), 0.8) << level;
    }
    std::vector<float> loud = Signal(220, 0.5, 4);
    // At -3 this sine would peak near 1, about twice the ceiling, so only the peak can be promised
    // here and the loudness is not checked.
    engine::MasterToLoudness(loud, -3.0, 0.5f);
    EXPECT_LE(PeakOf(loud), 0.5) << "a loudness beyond the ceiling is rounded off under it";
    std::vector<float> silence(9600, 0.0f);
    engine::MasterToLoudness(silence, -16.0, 0.9f);
    EXPECT_EQ(PeakOf(silence), 0.0);
}

TEST(LoudnessTest, TheMasterStageTakesOffTheDc) {
    std::vector<float> samples = Signal(220, 0.2, 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Even indices are left and odd ones right, so each channel gets its own offset, of
        // opposite sign: one correction shared by both would leave DC behind.
        samples[i] += i % 2 == 0 ? 0.1f : -0.05f;
    }
    engine::MasterToLoudness(samples, -18.0, 0.8f);
    for (std::size_t channel = 0; channel < channels; ++channel) {
        double sum = 0;
        for (std::size_t i = channel; i < samples.size(); i += channels) {
            sum += samples[i];
        }
        // 220 Hz over 2 s is 440 whole cycles, which average to zero, so this mean is what remains
        // of the offset.
        EXPECT_NEAR(sum / (samples.size() / channels), 0.0, 1e-4) << channel;
    }
}

}  // namespace
}  // namespace music_test
