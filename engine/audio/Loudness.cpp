// The limiter is memoryless, so a loop stays as seamless after it as it was before,
// and a mix mastered a piece at a time comes out as the whole would.
#include "engine/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

static_assert(audioSampleRate == 48000, "the K-weighting coefficients are those for 48 kHz");
static_assert(audioChannels == 2);

/// Frames of the 100 ms steps that the 400 ms blocks advance by.
constexpr std::size_t stepFrames = audioSampleRate / 10;
constexpr std::size_t stepsPerBlock = 4;
constexpr double absoluteGate = -70.0;
constexpr double relativeGate = -10.0;

double ToLufs(double meanSquare) {
    return -0.691 + 10.0 * std::log10(meanSquare);
}

}  // namespace

void LoudnessMeter::Add(std::span<const float> interleaved) {
    const std::size_t count = interleaved.size() / audioChannels;
    const float* in = interleaved.data();
    // The filters are copied into locals, so that their state stays in registers.
    KWeighting l = left;
    KWeighting r = right;
    std::size_t done = 0;
    while (done < count) {
        const std::size_t run = std::min(count - done, stepFrames - stepFilled);
        double sum = stepSum;
        double sumLeft = 0, sumRight = 0;
        for (std::size_t i = 0; i < run; ++i) {
            const float x = in[2 * i];
            const float y = in[2 * i + 1];
            sumLeft += x;
            sumRight += y;
            const double kl = l.Process(x);
            const double kr = r.Process(y);
            sum += kl * kl + kr * kr;
        }
        sums[0] += sumLeft;
        sums[1] += sumRight;
        in += run * audioChannels;
        done += run;
        stepFilled += run;
        if (stepFilled == stepFrames) {
            steps.push_back(sum / stepFrames);
            stepSum = 0;
            stepFilled = 0;
        } else {
            stepSum = sum;
        }
    }
    left = l;
    right = r;
    frames += count;
}

std::array<double, audioChannels> LoudnessMeter::Means() const {
    std::array<double, audioChannels> means{};
    for (std::size_t channel = 0; channel < audioChannels; ++channel) {
        means[channel] = frames ? sums[channel] / static_cast<double>(frames) : 0.0;
    }
    return means;
}

double LoudnessMeter::Integrated() const {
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

double IntegratedLoudness(std::span<const float> interleaved) {
    LoudnessMeter meter;
    meter.Add(interleaved);
    return meter.Integrated();
}

MasterStage::MasterStage(const LoudnessMeter& meter, double targetLufs, float ceiling) {
    // Lopsided waveforms leave a little DC, which takes headroom and thumps when the music
    // starts or stops; the mean of each channel is taken off, which keeps a loop seamless.
    // The loudness is the same with it or without: the K-weighting takes no DC.
    const double loudness = meter.Integrated();
    if (!std::isfinite(loudness)) {
        return;
    }
    silent = false;
    const std::array<double, audioChannels> mean = meter.Means();
    for (std::size_t channel = 0; channel < audioChannels; ++channel) {
        means[channel] = static_cast<float>(mean[channel]);
    }
    gain = static_cast<float>(std::pow(10.0, (targetLufs - loudness) / 20.0));
    knee = ceiling * 2.0f / 3.0f;
    room = ceiling - knee;
}

void MasterStage::Apply(std::span<float> interleaved) const {
    if (silent) {
        return;
    }
    const auto limit = [&](float& sample, float mean) {
        const float scaled = (sample - mean) * gain;
        const float size = std::abs(scaled);
        sample = size <= knee
                     ? scaled
                     : std::copysign(knee + room * std::tanh((size - knee) / room), scaled);
    };
    const std::size_t count = interleaved.size() / audioChannels;
    float* samples = interleaved.data();
    for (std::size_t i = 0; i < count; ++i) {
        limit(samples[2 * i], means[0]);
        limit(samples[2 * i + 1], means[1]);
    }
}

void MasterToLoudness(std::vector<float>& interleaved, double targetLufs, float ceiling) {
    LoudnessMeter meter;
    meter.Add(interleaved);
    MasterStage(meter, targetLufs, ceiling).Apply(interleaved);
}

}  // namespace engine
