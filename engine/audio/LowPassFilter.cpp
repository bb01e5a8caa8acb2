// The bilinear-transform low-pass in its state-variable (trapezoidal integrator) form,
// the same response as the usual biquad section; coefficients are recomputed only when
// the cut-off or resonance move, at block boundaries.
#include "engine/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    // Worked out in double and stored in float: only the per-sample work is single precision.
    const double g = std::tan(std::numbers::pi * cutoff / audioSampleRate);
    const double k = 1.0 / resonance;
    const double first = 1.0 / (1.0 + g * (g + k));
    a1 = static_cast<float>(first);
    a2 = static_cast<float>(g * first);
    a3 = static_cast<float>(g * g * first);
}

void LowPassFilter::Process(float* interleaved, std::size_t frames) {
    static_assert(audioChannels == 2, "the filter runs left and right side by side");
    float bandLeft = band[0], bandRight = band[1];
    float lowLeft = low[0], lowRight = low[1];
    for (std::size_t i = 0; i < frames; ++i) {
        float* frame = interleaved + i * audioChannels;
        const float inLeft = frame[0] - lowLeft;
        const float inRight = frame[1] - lowRight;
        const float nextBandLeft = a1 * bandLeft + a2 * inLeft;
        const float nextBandRight = a1 * bandRight + a2 * inRight;
        const float outLeft = lowLeft + a2 * bandLeft + a3 * inLeft;
        const float outRight = lowRight + a2 * bandRight + a3 * inRight;
        bandLeft = 2.0f * nextBandLeft - bandLeft;
        bandRight = 2.0f * nextBandRight - bandRight;
        lowLeft = 2.0f * outLeft - lowLeft;
        lowRight = 2.0f * outRight - lowRight;
        frame[0] = outLeft;
        frame[1] = outRight;
    }
    // A decaying tail ends in denormal numbers, which are slow to compute with.
    constexpr float tiny = 1e-20f;
    const auto flushed = [](float value) { return std::abs(value) < tiny ? 0.0f : value; };
    band = {flushed(bandLeft), flushed(bandRight)};
    low = {flushed(lowLeft), flushed(lowRight)};
}

void LowPassFilter::Reset() {
    band = {};
    low = {};
}

bool LowPassFilter::IsAtRest() const {
    return band == std::array<float, audioChannels>{} && low == std::array<float, audioChannels>{};
}

}  // namespace engine
