// The usual bilinear-transform low-pass section; coefficients are recomputed only
// when the cut-off or resonance move, at block boundaries.
#include "engine/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioFormat.h"

namespace engine {

void LowPassFilter::SetCutoff(float newCutoff, float newResonance) {
    newCutoff = std::clamp(std::isfinite(newCutoff) ? newCutoff : minCutoff, minCutoff,
                           maxCutoffRatio * audioSampleRate);
    newResonance =
        std::clamp(std::isfinite(newResonance) ? newResonance : flatResonance, 0.1f, 20.0f);
    if (newCutoff == cutoff && newResonance == resonance) {
        return;
    }
    cutoff = newCutoff;
    resonance = newResonance;
    const double w0 = 2.0 * std::numbers::pi * cutoff / audioSampleRate;
    const double cosine = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * resonance);
    const double a0 = 1.0 + alpha;
    b0 = (1.0 - cosine) / 2.0 / a0;
    b1 = (1.0 - cosine) / a0;
    b2 = b0;
    a1 = -2.0 * cosine / a0;
    a2 = (1.0 - alpha) / a0;
}

void LowPassFilter::Process(float* interleaved, std::size_t frames) {
    for (std::size_t channel = 0; channel < audioChannels; ++channel) {
        double s1 = z1[channel];
        double s2 = z2[channel];
        float* sample = interleaved + channel;
        for (std::size_t i = 0; i < frames; ++i, sample += audioChannels) {
            const double x = *sample;
            const double y = b0 * x + s1;
            s1 = b1 * x - a1 * y + s2;
            s2 = b2 * x - a2 * y;
            *sample = static_cast<float>(y);
        }
        // A decaying tail ends in denormal numbers, which are slow to compute with.
        constexpr double tiny = 1e-20;
        z1[channel] = std::abs(s1) < tiny ? 0.0 : s1;
        z2[channel] = std::abs(s2) < tiny ? 0.0 : s2;
    }
}

void LowPassFilter::Reset() {
    z1 = {};
    z2 = {};
}

}  // namespace engine
