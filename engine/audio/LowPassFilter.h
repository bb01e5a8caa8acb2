// A resonant two-pole low-pass filter over stereo blocks. Its state carries from
// block to block, so moving the cut-off between blocks neither clicks nor restarts it.
#pragma once

#include <array>
#include <cstddef>

#include "engine/audio/AudioFormat.h"

namespace engine {

class LowPassFilter {
  public:
    /// Lowest cut-off, in Hz.
    static constexpr float minCutoff = 10.0f;
    /// Highest cut-off as a fraction of the sample rate; nearer the Nyquist frequency the
    /// filter loses its shape.
    static constexpr float maxCutoffRatio = 0.45f;
    /// The resonance of a flat pass band (a Butterworth response).
    static constexpr float flatResonance = 0.70710678f;

    LowPassFilter() { SetCutoff(maxCutoffRatio * audioSampleRate, flatResonance); }

    /// `cutoff` in Hz, clamped to minCutoff ... maxCutoffRatio x the sample rate; `resonance`
    /// is the filter's Q, clamped to 0.1 ... 20. Only recomputes when a value changed; the
    /// state is kept either way.
    void SetCutoff(float cutoff, float resonance);
    /// Filters `frames` interleaved stereo frames in place, both channels in one pass.
    void Process(float* interleaved, std::size_t frames);
    /// Forgets the past input: the next block starts from silence.
    void Reset();
    /// No past input rings on: filtering silence now gives silence.
    bool IsAtRest() const;

  private:
    float cutoff = -1;
    float resonance = -1;
    // A state-variable form: its two integrators keep their precision in single floats even
    // at low cut-offs, where the poles of a direct-form section crowd 1 and float rounding
    // would shift the response.
    float a1 = 1, a2 = 0, a3 = 0;
    /// The integrators' states, left and right.
    std::array<float, audioChannels> band{};
    std::array<float, audioChannels> low{};
};

}  // namespace engine
