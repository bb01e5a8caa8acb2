// The 16-bit store of a made track: every sample within half a step of 16 bits of
// the float it was given, across the pages, and as loud as the float mix.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Loudness.h"
#include "engine/audio/TrackSamples.h"

namespace {

using engine::TrackSamples;

/// A sweep from 50 Hz to 5 kHz at 0.8, two and a half pages long, on two channels apart.
std::vector<float> Sweep() {
    const std::size_t frames = TrackSamples::pageFrames * 5 / 2;
    std::vector<float> samples(frames * 2);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double frequency = 50.0 + 4950.0 * static_cast<double>(i) / frames;
        phase += 2 * std::numbers::pi * frequency / engine::audioSampleRate;
        samples[2 * i] = static_cast<float>(0.8 * std::sin(phase));
        samples[2 * i + 1] = static_cast<float>(-0.5 * std::cos(phase));
    }
    return samples;
}

TEST(TrackSamplesTest, EverySampleIsWithinHalfAStepOfWhatWasGiven) {
    const std::vector<float> given = Sweep();
    TrackSamples store;
    // In pieces that do not end with the pages.
    const std::size_t piece = 10000 * 2;
    for (std::size_t from = 0; from < given.size(); from += piece) {
        store.Append(
            std::span<const float>(given).subspan(from, std::min(piece, given.size() - from)));
    }
    ASSERT_EQ(store.FrameCount(), given.size() / 2);
    EXPECT_EQ(store.Bytes(), given.size() * sizeof(std::int16_t));
    const std::vector<float> back = store.Floats();
    ASSERT_EQ(back.size(), given.size());
    double worst = 0;
    for (std::size_t i = 0; i < given.size(); ++i) {
        worst = std::max(worst, double{std::abs(back[i] - given[i])});
        if (i % 2 == 0) {
            ASSERT_EQ(store.At(i / 2, 0), back[i]) << i;
        }
    }
    EXPECT_LE(worst, 0.5 / TrackSamples::fullScale + 1e-7);
    EXPECT_NEAR(engine::IntegratedLoudness(back), engine::IntegratedLoudness(given), 0.001);
    // A page's frames run to the page's end, and the last page to the last frame.
    EXPECT_EQ(store.PageFrom(TrackSamples::pageFrames - 1).size(), 2u);
    EXPECT_EQ(store.PageFrom(2 * TrackSamples::pageFrames).size(), TrackSamples::pageFrames);
}

TEST(TrackSamplesTest, FullScaleIsClampedNotWrapped) {
    const struct {
        float given;
        std::int16_t stored;
    } cases[] = {{0.0f, 0},       {1.0f, 32767},        {-1.0f, -32767},      {1.5f, 32767},
                 {-3.0f, -32767}, {0.5f / 32767.0f, 1}, {-0.4f / 32767.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(TrackSamples::Quantize(c.given), c.stored) << c.given;
    }
}

}  // namespace
