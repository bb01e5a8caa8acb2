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

struct Biquad {
    std::array<double, 3> b;
    std::array<double, 2> a;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double Process(double x) {
        const double y = b[0] * x + b[1] * x1 + b[2] * x2 - a[0] * y1 - a[1] * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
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
    std::array<KWeighting, audioChannels> filters;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        double sum = 0;
        for (std::size_t i = step * stepFrames; i < (step + 1) * stepFrames; ++i) {
            for (std::size_t channel = 0; channel < audioChannels; ++channel) {
                const double weighted =
                    filters[channel].Process(interleaved[i * audioChannels + channel]);
                sum += weighted * weighted;
            }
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
    const std::size_t frames = interleaved.size() / audioChannels;
    for (std::size_t channel = 0; channel < audioChannels && frames > 0; ++channel) {
        double sum = 0;
        for (std::size_t i = channel; i < interleaved.size(); i += audioChannels) {
            sum += interleaved[i];
        }
        const auto mean = static_cast<float>(sum / static_cast<double>(frames));
        for (std::size_t i = channel; i < interleaved.size(); i += audioChannels) {
            interleaved[i] -= mean;
        }
    }
    const double loudness = IntegratedLoudness(interleaved);
    if (!std::isfinite(loudness)) {
        return;
    }
    const auto gain = static_cast<float>(std::pow(10.0, (targetLufs - loudness) / 20.0));
    const float knee = ceiling * 2.0f / 3.0f;
    const float room = ceiling - knee;
    for (float& sample : interleaved) {
        const float scaled = sample * gain;
        const float size = std::abs(scaled);
        sample = size <= knee
                     ? scaled
                     : std::copysign(knee + room * std::tanh((size - knee) / room), scaled);
    }
}

}  // namespace engine
