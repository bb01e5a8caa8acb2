// The groove is drawn in mono into a buffer as long as the loop, and sounds running
// past its end wrap round to its start, so the loop repeats without a seam.
#include "engine/audio/BeatLoopClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/ToneSynth.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double sampleRate = audioSampleRate;

// Levels before the whole loop is scaled to its volume: the kick leads the mix.
constexpr double hatLevel = 0.3;
constexpr double bassLevel = 0.45;
/// Seconds.
constexpr double kickLength = 0.3;
constexpr double hatLength = 0.06;
/// Of a beat: the bass note starts on the off-beat and is over well before the next beat.
constexpr double bassLength = 0.4;
/// The bass line over a bar, as multiples of the root: root, root, fifth, root.
constexpr std::array<double, BeatLoopClip::beatsPerBar> bassLine{1.0, 1.0, 1.5, 1.0};
/// The same hi-hats on every build.
constexpr std::minstd_rand::result_type noiseSeed = 1;

void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::invalid_argument("beat loop: " + what);
    }
}

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

std::string Whole(double value) {
    return std::to_string(std::lround(value));
}

/// A mono buffer that wraps: a sound written past its end goes on from its start.
class LoopBuffer {
  public:
    explicit LoopBuffer(std::size_t frames) : samples(frames, 0.0) {}

    void Add(std::size_t frame, double value) { samples[frame % samples.size()] += value; }
    const std::vector<double>& Samples() const { return samples; }

  private:
    std::vector<double> samples;
};

/// A sine falling from 150 Hz towards 50 Hz as it dies away: the thump on the beat.
void AddKick(LoopBuffer& loop, std::size_t start) {
    double phase = 0;
    for (std::size_t i = 0, frames = Frames(kickLength); i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        loop.Add(start + i, std::exp(-t / 0.07) * std::sin(twoPi * phase));
        phase += (50.0 + 100.0 * std::exp(-t / 0.03)) / sampleRate;
    }
}

/// White noise in -1 ... 1 from the generator's whole range.
double Noise(std::minstd_rand& generator) {
    constexpr double span = std::minstd_rand::max() - std::minstd_rand::min();
    return 2.0 * static_cast<double>(generator() - std::minstd_rand::min()) / span - 1.0;
}

/// A short burst of noise with its lows taken off by a first difference: the tick.
void AddHat(LoopBuffer& loop, std::size_t start, std::minstd_rand& generator) {
    double previous = 0;
    for (std::size_t i = 0, frames = Frames(hatLength); i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double white = Noise(generator);
        loop.Add(start + i, hatLevel * std::exp(-t / 0.012) * (white - previous));
        previous = white;
    }
}

/// A note of a fundamental and two softer harmonics, with short ramps so it does not click.
void AddBassNote(LoopBuffer& loop, std::size_t start, std::size_t frames, double frequency) {
    const double attack = 0.004 * sampleRate;
    const double release = 0.03 * sampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i);
        const double envelope =
            std::min({1.0, at / attack, (static_cast<double>(frames) - at) / release});
        const double x = twoPi * frequency * at / sampleRate;
        const double tone = std::sin(x) + 0.35 * std::sin(2 * x) + 0.15 * std::sin(3 * x);
        loop.Add(start + i, bassLevel * envelope * tone);
    }
}

/// Stereo frames of the groove, its loudest sample at the clip's volume.
std::vector<float> Groove(const BeatLoopClip& clip) {
    clip.Validate();
    const double framesPerBeat = 60.0 / clip.tempo * sampleRate;
    const auto frameAt = [&](double beat) {
        return static_cast<std::size_t>(std::lround(beat * framesPerBeat));
    };
    const auto bassFrames = static_cast<std::size_t>(std::lround(bassLength * framesPerBeat));
    LoopBuffer loop(clip.LoopFrames());
    std::minstd_rand generator(noiseSeed);
    const int beats = clip.bars * BeatLoopClip::beatsPerBar;
    for (int beat = 0; beat < beats; ++beat) {
        const double offBeat = beat + 0.5;
        AddKick(loop, frameAt(beat));
        AddHat(loop, frameAt(offBeat), generator);
        const double note = bassLine[static_cast<std::size_t>(beat % BeatLoopClip::beatsPerBar)];
        AddBassNote(loop, frameAt(offBeat), bassFrames, clip.rootFrequency * note);
    }
    const std::vector<double>& mono = loop.Samples();
    double peak = 0;
    for (double sample : mono) {
        peak = std::max(peak, std::abs(sample));
    }
    const double gain = clip.volume / peak;
    std::vector<float> stereo(mono.size() * audioChannels);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const auto sample = static_cast<float>(mono[i] * gain);
        stereo[i * audioChannels] = sample;
        stereo[i * audioChannels + 1] = sample;
    }
    return stereo;
}

}  // namespace

void BeatLoopClip::Validate() const {
    Require(tempo > 0 && tempo <= maxTempo,
            "tempo must lie above 0 and at most " + Whole(maxTempo) + " beats per minute");
    Require(bars >= 1, "bars must be at least 1");
    const double seconds = static_cast<double>(bars) * beatsPerBar * 60.0 / tempo;
    Require(seconds <= Tone::maxDuration,
            "bars at this tempo last longer than " + Whole(Tone::maxDuration) + " s");
    Require(rootFrequency >= minRootFrequency && rootFrequency <= maxRootFrequency,
            "rootFrequency must lie between " + Whole(minRootFrequency) + " and " +
                Whole(maxRootFrequency) + " Hz");
    Require(volume >= 0 && volume <= 1, "volume must lie between 0 and 1");
}

std::size_t BeatLoopClip::LoopFrames() const {
    const double beats = static_cast<double>(bars) * beatsPerBar;
    return Frames(beats * 60.0 / tempo);
}

void BeatLoopClip::Prepare() {
    if (FrameCount() == 0) {
        SetSamples(Groove(*this));
    }
}

void BeatLoopClip::Describe(Fields& fields) {
    fields.Add("tempo", tempo);
    fields.Add("bars", bars);
    fields.Add("rootFrequency", rootFrequency);
    fields.Add("volume", volume);
    fields.Validate([&] { Validate(); });
}

}  // namespace engine
