// The phase is accumulated frame by frame, so a glide has no jumps in its waveform.
#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioFormat.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

// Throws with the prefix "tone: " when the condition is false, so the first failing check in
// Validate ends the validation.
void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::invalid_argument("tone: " + what);
    }
}

/// The waveform at `phase` (0 ... 1 of a period), starting at 0 and rising like a sine.
double Shape(Waveform waveform, double phase) {
    switch (waveform) {
        case Waveform::Triangle:
            // The quarter-period shift makes the wave start at 0: phase 0 gives 1 - 4 x 0.25 = 0,
            // phase 0.25 gives the peak 1, and phase 0.75 wraps to 0 and gives -1.
            return 1.0 - 4.0 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
        case Waveform::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Waveform::Sine:
            break;
    }
    return std::sin(2.0 * std::numbers::pi * phase);
}

}  // namespace

// Only names the settings; their ranges are checked by Validate, which SynthesizeTone runs before
// using them.
void Tone::Describe(Fields& fields) {
    fields.Add("waveform", waveform);
    fields.Add("startFrequency", startFrequency);
    fields.Add("endFrequency", endFrequency);
    fields.Add("duration", duration);
    fields.Add("attack", attack);
    fields.Add("release", release);
    fields.Add("volume", volume);
}

void Tone::Validate() const {
    constexpr float nyquist = audioSampleRate / 2.0f;
    // Each check states what must hold, so a NaN fails its comparison and is refused as well.
    Require(duration > 0 && duration <= maxDuration,
            "duration must be above 0 and at most " + std::to_string(maxDuration) + " s");
    Require(startFrequency > 0 && startFrequency < nyquist,
            "startFrequency must lie between 0 and " + std::to_string(nyquist) + " Hz");
    Require(endFrequency > 0 && endFrequency < nyquist,
            "endFrequency must lie between 0 and " + std::to_string(nyquist) + " Hz");
    Require(attack >= 0 && release >= 0 && attack + release <= duration,
            "attack and release must not be negative nor last longer than the tone");
    Require(volume >= 0 && volume <= 1, "volume must lie between 0 and 1");
}

std::vector<float> SynthesizeTone(const Tone& tone) {
    tone.Validate();
    // A duration under half a frame rounds to 0; keeping one frame stops the unsigned frames - 1
    // below from wrapping.
    const auto frames = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::lround(double{tone.duration} * audioSampleRate)));
    const double attackFrames = double{tone.attack} * audioSampleRate;
    const double releaseFrames = double{tone.release} * audioSampleRate;
    const double last = static_cast<double>(frames - 1);
    std::vector<float> samples(frames * audioChannels);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i);
        // Without an attack the first frame would be 0 / 0, so the level is simply full.
        const double rise = attackFrames > 0 ? std::min(1.0, at / attackFrames) : 1.0;
        // Measured back from the last frame, which therefore lands on exactly 0. With 1,000 frames
        // and a release of 100, frame 899 is still full and frame 949 is at half.
        const double fall = releaseFrames > 0 ? std::min(1.0, (last - at) / releaseFrames) : 1.0;
        const double sample = tone.volume * rise * fall * Shape(tone.waveform, phase);
        samples[i * audioChannels] = static_cast<float>(sample);
        samples[i * audioChannels + 1] = static_cast<float>(sample);
        // A tone of one frame has last = 0 and stays at its start frequency.
        const double through = frames > 1 ? at / last : 0.0;
        const double frequency =
            tone.startFrequency + (tone.endFrequency - tone.startFrequency) * through;
        // Advanced after the sample is written, so the first frame reads phase 0. Wrapping keeps
        // the phase below 1, which the square's comparison with 0.5 relies on.
        phase = std::fmod(phase + frequency / audioSampleRate, 1.0);
    }
    return samples;
}

}  // namespace engine
