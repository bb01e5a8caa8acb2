// The K-weighting filters' coefficients are the published ones for 48 kHz, the one
// rate the audio layer mixes at. The limiter is memoryless, so a loop stays as
// seamless after it as it was before.
#include "engine/audio/Loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/audio/AudioFormat.h"

namespace engine {
namespace {

static_assert(audioSampleRate == 48000, "the K-weighting coefficients are those for 48 kHz");

/// Frames of the 100 ms steps that the 400 ms blocks advance by.
constexpr std::size_t stepFrames = audioSampleRate / 10;
constexpr std::size_t stepsPerBlock = 4;
constexpr double absoluteGate = -70.0;
constexpr double relativeGate = -10.0;

/// A biquad in its transposed direct form: two values of state, few operations a sample.
struct Biquad {
    std::array<double, 3> b;
    std::array<double, 2> a;
    double s1 = 0, s2 = 0;

    double Process(double x) {
        const double y = b[0] * x + s1;
        s1 = b[1] * x - a[0] * y + s2;
        s2 = b[2] * x - a[1] * y;
        return y;
    }
};

/// The head's shelf, then the high-pass that leaves out the lowest rumble.
struct KWeighting {
    Biquad shelf{{1.53512485958697, -2.69169618940638, 1.19839281085285},
                 {-1.69065929318241, 0.73248077421585}};
    Biquad highPass{{1.0, -2.0, 1.0}, {-1.99004745483398, 0.99007225036621}};

    double Process(double x) { return highPass.Process(shelf.Process(x)); }
};

double ToLufs(double meanSquare) {
    return -0.691 + 10.0 * std::log10(meanSquare);
}

}  // namespace

double IntegratedLoudness(std::span<const float> interleaved) {
    const std::size_t frames = interleaved.size() / audioChannels;
    // Mean square of both channels summed, per 100 ms step.
    std::vector<double> steps(frames / stepFrames);
    static_assert(audioChannels == 2);
    // The filters are locals, so that their state stays in registers.
    KWeighting left;
    KWeighting right;
    const float* in = interleaved.data();
    for (std::size_t step = 0; step < steps.size(); ++step, in += stepFrames * audioChannels) {
        double sum = 0;
        for (std::size_t i = 0; i < stepFrames; ++i) {
            const double l = left.Process(in[2 * i]);
            const double r = right.Process(in[2 * i + 1]);
            sum += l * l + r * r;
        }
        steps[step] = sum / stepFrames;
    }
    std::vector<double> blocks;
    for (std::size_t first = 0; first + stepsPerBlock <= steps.size(); ++first) {
        double sum = 0;
        for (std::size_t step = first; step < first + stepsPerBlock; ++step) {
            sum += steps[step];
        }
        blocks.push_back(sum / stepsPerBlock);
    }
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        std::size_t count = 0;
        for (double block : blocks) {
            if (block > 0 && ToLufs(block) > gate) {
                sum += block;
                ++count;
            }
        }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double ungated = gatedMean(absoluteGate);
    if (ungated == 0.0) {
        return -std::numeric_limits<double>::infinity();
    }
    const double gated = gatedMean(ToLufs(ungated) + relativeGate);
    return ToLufs(gated);
}

void MasterToLoudness(std::vector<float>& interleaved, double targetLufs, float ceiling) {
    // Lopsided waveforms leave a little DC, which takes headroom and thumps when the music
    // starts or stops; the mean of each channel is taken off, which keeps a loop seamless.
    // The loudness is the same with it or without: the K-weighting takes no DC.
    const std::size_t frames = interleaved.size() / audioChannels;
    std::array<double, audioChannels> sums{};
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t channel = 0; channel < audioChannels; ++channel) {
            sums[channel] += interleaved[i * audioChannels + channel];
        }
    }
    const double loudness = IntegratedLoudness(interleaved);
    if (!std::isfinite(loudness)) {
        return;
    }
    std::array<float, audioChannels> means{};
    for (std::size_t channel = 0; channel < audioChannels; ++channel) {
        means[channel] = static_cast<float>(sums[channel] / static_cast<double>(frames));
    }
    const auto gain = static_cast<float>(std::pow(10.0, (targetLufs - loudness) / 20.0));
    const float knee = ceiling * 2.0f / 3.0f;
    const float room = ceiling - knee;
    const auto limit = [&](float& sample, float mean) {
        const float scaled = (sample - mean) * gain;
        const float size = std::abs(scaled);
        sample = size <= knee
                     ? scaled
                     : std::copysign(knee + room * std::tanh((size - knee) / room), scaled);
    };
    for (std::size_t i = 0; i < frames; ++i) {
        limit(interleaved[2 * i], means[0]);
        limit(interleaved[2 * i + 1], means[1]);
    }
}

}  // namespace engine
