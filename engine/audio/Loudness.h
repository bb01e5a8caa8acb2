// How loud a mix sounds, measured as broadcast loudness meters do (K-weighted and
// gated, in LUFS), and the master stage that brings a mix to a loudness with
// headroom under full scale, whole or a piece at a time.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace engine {

/// Integrated loudness in LUFS of interleaved stereo frames at audioSampleRate: K-weighted
/// mean square over 400 ms blocks, gated at -70 LUFS and 10 LU under the ungated mean.
/// Returns -infinity when every block is gated out (silence, or less than 400 ms).
double IntegratedLoudness(std::span<const float> interleaved);

/// IntegratedLoudness of frames handed over in pieces of any length, with what the channels
/// sum to (for their means) on the side.
class LoudnessMeter {
  public:
    /// The next interleaved stereo frames.
    void Add(std::span<const float> interleaved);
    /// The loudness of every frame added, as IntegratedLoudness would give it.
    double Integrated() const;
    std::size_t Frames() const { return frames; }
    /// Each channel's mean over the frames added.
    std::array<double, audioChannels> Means() const;

  private:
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

    /// The head's shelf, then the high-pass that leaves out the lowest rumble; the published
    /// coefficients for 48 kHz, the one rate the audio layer mixes at.
    struct KWeighting {
        Biquad shelf{{1.53512485958697, -2.69169618940638, 1.19839281085285},
                     {-1.69065929318241, 0.73248077421585}};
        Biquad highPass{{1.0, -2.0, 1.0}, {-1.99004745483398, 0.99007225036621}};

        double Process(double x) { return highPass.Process(shelf.Process(x)); }
    };

    KWeighting left;
    KWeighting right;
    /// Mean square of both channels summed, per finished 100 ms step.
    std::vector<double> steps;
    double stepSum = 0;
    std::size_t stepFilled = 0;
    std::array<double, audioChannels> sums{};
    std::size_t frames = 0;
};

/// What the master stage does to every sample of one mix: takes off each channel's mean
/// (the DC), scales to the loudness aimed at, and rounds off every sample above two thirds of
/// the ceiling smoothly so that none exceeds it. It holds no state from sample to sample, so
/// pieces of a mix come out as the whole would.
class MasterStage {
  public:
    /// For a mix `meter` measured all of; a silent mix is left as it is.
    MasterStage(const LoudnessMeter& meter, double targetLufs, float ceiling);

    void Apply(std::span<float> interleaved) const;

  private:
    std::array<float, audioChannels> means{};
    float gain = 1.0f;
    float knee = 1.0f;
    float room = 0.0f;
    bool silent = true;
};

/// The master stage over a whole mix at once. A silent mix stays silent.
void MasterToLoudness(std::vector<float>& interleaved, double targetLufs, float ceiling);

}  // namespace engine
