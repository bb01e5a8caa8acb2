// The low-pass filter in single floats against the same bilinear section worked out
// in double precision: the response holds down to the lowest cut-off, and the two
// channels, filtered side by side, stay each their own.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/LowPassFilter.h"

namespace {

using engine::LowPassFilter;

/// The bilinear low-pass section in direct form, in double: the reference response.
std::vector<double> Reference(const std::vector<double>& input, double cutoff, double q) {
    const double w0 = 2.0 * std::numbers::pi * cutoff / engine::audioSampleRate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 - std::cos(w0)) / 2.0 / a0;
    const double b1 = (1.0 - std::cos(w0)) / a0;
    const double a1 = -2.0 * std::cos(w0) / a0;
    const double a2 = (1.0 - alpha) / a0;
    std::vector<double> output(input.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const double y = b0 * input[i] + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = input[i];
        y2 = y1;
        y1 = y;
        output[i] = y;
    }
    return output;
}

/// Two seconds of a low tone, a high tone and a step, in the range of a mix.
std::vector<double> Signal() {
    std::vector<double> signal(2 * engine::audioSampleRate);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / engine::audioSampleRate;
        signal[i] = 0.3 * std::sin(2.0 * std::numbers::pi * 55.0 * t) +
                    0.2 * std::sin(2.0 * std::numbers::pi * 3000.0 * t) + (t > 1.0 ? 0.25 : 0.0);
    }
    return signal;
}

TEST(LowPassFilterTest, FloatsFollowTheDoublePrecisionSectionAtEveryCutoff) {
    const std::vector<double> signal = Signal();
    struct Case {
        float cutoff;
        float q;
    };
    for (const Case c :
         {Case{10.0f, LowPassFilter::flatResonance}, Case{100.0f, 0.7071f}, Case{100.0f, 8.0f},
          Case{1000.0f, 0.7071f}, Case{5000.0f, 2.0f}, Case{21600.0f, 0.7071f}}) {
        LowPassFilter filter;
        filter.SetCutoff(c.cutoff, c.q);
        // Left the signal, right its negation, in blocks of a frame's length.
        std::vector<float> block(signal.size() * 2);
        for (std::size_t i = 0; i < signal.size(); ++i) {
            block[i * 2] = static_cast<float>(signal[i]);
            block[i * 2 + 1] = static_cast<float>(-signal[i]);
        }
        for (std::size_t start = 0; start < signal.size(); start += 800) {
            filter.Process(block.data() + start * 2,
                           std::min<std::size_t>(800, signal.size() - start));
        }
        const std::vector<double> expected = Reference(signal, c.cutoff, c.q);
        double largest = 0;
        for (std::size_t i = 0; i < signal.size(); ++i) {
            largest = std::max(largest, std::abs(block[i * 2] - expected[i]));
            ASSERT_EQ(block[i * 2 + 1], -block[i * 2]) << "the right channel is its own";
        }
        // Float rounding of the input alone is about 3e-8; a response shifted by rounding in
        // the feedback would be off by orders of magnitude more.
        EXPECT_LT(largest, 2e-5) << c.cutoff << " Hz, Q " << c.q;
    }
}

TEST(LowPassFilterTest, ASilentChannelStaysSilentBesideASoundingOne) {
    LowPassFilter filter;
    filter.SetCutoff(500.0f, 4.0f);
    std::vector<float> block(800 * 2, 0.0f);
    for (std::size_t i = 0; i < 800; ++i) {
        block[i * 2] = (i / 20) % 2 ? 0.5f : -0.5f;
    }
    filter.Process(block.data(), 800);
    for (std::size_t i = 0; i < 800; ++i) {
        ASSERT_EQ(block[i * 2 + 1], 0.0f) << i;
    }
    EXPECT_FALSE(filter.IsAtRest());
    filter.Reset();
    EXPECT_TRUE(filter.IsAtRest());
}

}  // namespace
