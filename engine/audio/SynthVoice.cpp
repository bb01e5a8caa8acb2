// A note is computed sample by sample in one pass; the oscillators that jump
// (saw, square) are smoothed at their jumps so high notes do not alias into hiss.
#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioFormat.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double sampleRate = audioSampleRate;
/// Time constants after which every fall reaches silence. A pure exponential never does:
/// the falls are bent to meet zero there, which sounds the same and spares the long tails
/// far under the mix that would cost most of a track's synthesis.
constexpr double timeConstantsToSilence = 4.0;
/// e to the -4: what is left of a pure exponential fall after those time constants.
constexpr double residue = 0.018315638888734179;
static_assert(timeConstantsToSilence == 4.0, "residue is e to the -timeConstantsToSilence");

/// An exponential fall `value` (1 at its start), bent to reach 0 after timeConstantsToSilence.
double Ending(double value) {
    constexpr double scale = 1.0 / (1.0 - residue);
    return std::max(0.0, (value - residue) * scale);
}
/// Frames of the linear fade that ends every sound, so that a cut one does not click.
constexpr std::size_t endFadeFrames = 96;
/// Frames between updates of a sweeping filter's coefficients.
constexpr std::size_t filterUpdateFrames = 16;

void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::invalid_argument("instrument: " + what);
    }
}

bool Within(float value, float low, float high) {
    return value >= low && value <= high;
}

/// The correction that rounds off a jump of 2 at phase 0 of a waveform (a band-limited step);
/// `inverse` is 1 / `increment`.
double Blep(double phase, double increment, double inverse) {
    if (phase < increment) {
        const double t = phase * inverse;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) * inverse;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// sin(2 pi phase) for a phase in 0 ... 2, within 4e-6: a polynomial on the quarter
/// period, much quicker than the library's sine and far below anything heard.
double Sine(double phase) {
    double t = phase >= 1.0 ? phase - 1.0 : phase;
    t = t < 0.5 ? t : t - 1.0;
    if (t > 0.25) {
        t = 0.5 - t;
    } else if (t < -0.25) {
        t = -0.5 - t;
    }
    const double y = twoPi * t;
    const double y2 = y * y;
    return y * (1.0 - y2 / 6.0 * (1.0 - y2 / 20.0 * (1.0 - y2 / 42.0 * (1.0 - y2 / 72.0))));
}

template <OscillatorShape shape>
double Oscillator(double phase, double increment, double inverse) {
    if constexpr (shape == OscillatorShape::Sine) {
        return Sine(phase);
    } else if constexpr (shape == OscillatorShape::Triangle) {
        return 1.0 - 4.0 * std::abs(phase - 0.5);
    } else if constexpr (shape == OscillatorShape::Saw) {
        return 2.0 * phase - 1.0 - Blep(phase, increment, inverse);
    } else if constexpr (shape == OscillatorShape::Square) {
        const double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
        return (phase < 0.5 ? 1.0 : -1.0) + Blep(phase, increment, inverse) -
               Blep(half, increment, inverse);
    } else {
        // An organ: drawbars at the fundamental, the octave and the twelfth.
        const double twice = 2.0 * phase;
        const double thrice = 3.0 * phase;
        return 0.6 * Sine(phase) + 0.3 * Sine(twice) +
               0.2 * Sine(thrice >= 2.0 ? thrice - 2.0 : thrice);
    }
}

/// White noise in -1 ... 1, the same sequence for every note and every build.
class Noise {
  public:
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

  private:
    std::uint32_t state = 0x9e3779b9u;
};

/// A state-variable filter in its trapezoidal form: stable while its cut-off moves.
class StateVariableFilter {
  public:
    StateVariableFilter(FilterMode mode, double resonance) : mode(mode), damping(1.0 / resonance) {}

    void Tune(double cutoff) {
        const double g =
            std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, 0.45 * sampleRate) / sampleRate);
        a1 = 1.0 / (1.0 + g * (g + damping));
        a2 = g * a1;
        a3 = g * a2;
    }

    double Process(double input) {
        const double v3 = input - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (mode) {
            case FilterMode::LowPass:
                return v2;
            case FilterMode::BandPass:
                return v1;
            case FilterMode::HighPass:
                return input - damping * v1 - v2;
            case FilterMode::Off:
                break;
        }
        return input;
    }

  private:
    FilterMode mode;
    double damping;
    double a1 = 0, a2 = 0, a3 = 0;
    double ic1 = 0, ic2 = 0;
};

/// The multiplier that makes a value fall by e every `seconds`.
double FallPerFrame(double seconds) {
    return std::exp(-1.0 / (seconds * sampleRate));
}

/// Frames a tone is made in at a time: few enough for its stages to stay in the fastest cache.
constexpr std::size_t chunkFrames = 256;
using Chunk = std::array<double, chunkFrames>;

/// Adds to the first `frames` of `sum` an oscillator at `ratio` times each frame's phase
/// increment (`inverses` holding their inverses), going on from `phase`.
template <OscillatorShape shape>
void AddShape(Chunk& sum, const Chunk& increments, const Chunk& inverses, std::size_t frames,
              double ratio, double& phase, double level) {
    const double inverseRatio = 1.0 / ratio;
    for (std::size_t i = 0; i < frames; ++i) {
        const double increment = increments[i] * ratio;
        sum[i] += level * Oscillator<shape>(phase, increment, inverses[i] * inverseRatio);
        phase += increment;
        if (phase >= 1.0) {
            phase -= 1.0;
        }
    }
}

void AddOscillator(OscillatorShape shape, Chunk& sum, const Chunk& increments,
                   const Chunk& inverses, std::size_t frames, double ratio, double& phase,
                   double level) {
    switch (shape) {
        case OscillatorShape::Sine:
            return AddShape<OscillatorShape::Sine>(sum, increments, inverses, frames, ratio, phase,
                                                   level);
        case OscillatorShape::Triangle:
            return AddShape<OscillatorShape::Triangle>(sum, increments, inverses, frames, ratio,
                                                       phase, level);
        case OscillatorShape::Saw:
            return AddShape<OscillatorShape::Saw>(sum, increments, inverses, frames, ratio, phase,
                                                  level);
        case OscillatorShape::Square:
            return AddShape<OscillatorShape::Square>(sum, increments, inverses, frames, ratio,
                                                     phase, level);
        case OscillatorShape::Organ:
            return AddShape<OscillatorShape::Organ>(sum, increments, inverses, frames, ratio, phase,
                                                    level);
    }
}

}  // namespace

void Envelope::Describe(Fields& fields) {
    fields.Add("attack", attack);
    fields.Add("decay", decay);
    fields.Add("sustain", sustain);
    fields.Add("release", release);
}

void Instrument::Describe(Fields& fields) {
    fields.Add("wave", wave);
    fields.Add("tone", tone);
    fields.Add("unison", unison);
    fields.Add("detune", detune);
    fields.Add("sub", sub);
    fields.Add("noise", noise);
    fields.Add("frequency", frequency);
    fields.Add("pitchDrop", pitchDrop);
    fields.Add("pitchDecay", pitchDecay);
    fields.Add("filter", filter);
    fields.Add("cutoff", cutoff);
    fields.Add("resonance", resonance);
    fields.Add("filterSweep", filterSweep);
    fields.Add("filterDecay", filterDecay);
    fields.Add("envelope", envelope);
    fields.Add("bursts", bursts);
    fields.Add("burstGap", burstGap);
    fields.Add("drive", drive);
}

void Instrument::Validate() const {
    Require(Within(tone, 0, 1) && Within(sub, 0, 1) && Within(noise, 0, 1),
            "tone, sub and noise must lie between 0 and 1");
    Require(unison >= 1 && unison <= 8, "unison must lie between 1 and 8");
    Require(Within(detune, 0, 100), "detune must lie between 0 and 100 cents");
    Require(Within(frequency, 20, 20000), "frequency must lie between 20 and 20000 Hz");
    Require(Within(pitchDrop, -48, 48), "pitchDrop must lie between -48 and 48 semitones");
    Require(Within(cutoff, 20, 20000), "cutoff must lie between 20 and 20000 Hz");
    Require(Within(resonance, 0.5f, 20), "resonance must lie between 0.5 and 20");
    Require(Within(filterSweep, -8, 8), "filterSweep must lie between -8 and 8 octaves");
    Require(Within(envelope.attack, 0, 4), "envelope attack must lie between 0 and 4 s");
    Require(Within(envelope.sustain, 0, 1), "envelope sustain must lie between 0 and 1");
    Require(Within(pitchDecay, 0.001f, 4) && Within(filterDecay, 0.001f, 4) &&
                Within(envelope.decay, 0.001f, 4) && Within(envelope.release, 0.001f, 4),
            "decays and the release must lie between 0.001 and 4 s");
    Require(bursts >= 1 && bursts <= 8, "bursts must lie between 1 and 8");
    Require(Within(burstGap, 0.001f, 0.1f), "burstGap must lie between 0.001 and 0.1 s");
    Require(Within(drive, 0, 20), "drive must lie between 0 and 20");
}

std::size_t SoundFrames(const Instrument& instrument, std::size_t heldFrames) {
    const Envelope& envelope = instrument.envelope;
    const double releaseFrames = envelope.release * timeConstantsToSilence * sampleRate;
    double frames = static_cast<double>(heldFrames) + releaseFrames;
    if (envelope.sustain == 0.0f) {
        const double lastAttack = (instrument.bursts - 1) * double{instrument.burstGap};
        const double dying = lastAttack + envelope.attack + envelope.decay * timeConstantsToSilence;
        frames = std::min(frames, dying * sampleRate);
    }
    return static_cast<std::size_t>(
        std::clamp(frames, 1.0, double{Instrument::maxSoundLength} * sampleRate));
}

std::vector<float> RenderTone(const Instrument& instrument, double frequency, std::size_t frames) {
    std::vector<float> tone(frames);
    const int unison = instrument.unison;
    const double toneLevel = instrument.tone / std::sqrt(static_cast<double>(unison));
    std::vector<double> ratios;
    std::vector<double> phases;
    for (int u = 0; u < unison && toneLevel > 0; ++u) {
        const double spread = unison > 1 ? static_cast<double>(u) / (unison - 1) - 0.5 : 0.0;
        ratios.push_back(std::exp2(instrument.detune * spread / 1200.0));
        phases.push_back(std::fmod(0.37 * u, 1.0));
    }
    double subPhase = 0;
    Noise noise;
    StateVariableFilter filter(instrument.filter, instrument.resonance);
    filter.Tune(instrument.cutoff);
    const double pitchFall = FallPerFrame(instrument.pitchDecay);
    double bend = instrument.pitchDrop;
    const double filterFall = std::pow(FallPerFrame(instrument.filterDecay), filterUpdateFrames);
    double sweep = instrument.filterSweep;
    const double driveNorm = instrument.drive > 0 ? 1.0 / std::tanh(instrument.drive) : 1.0;
    const double steady = frequency / sampleRate;

    // Stage by stage over each chunk, each stage a tight loop of its own.
    Chunk increments;
    Chunk inverses;
    Chunk sum;
    for (std::size_t start = 0; start < frames; start += chunkFrames) {
        const std::size_t count = std::min(chunkFrames, frames - start);
        // A bend below a thousandth of a semitone is not heard and not worth its power.
        if (std::abs(bend) >= 1e-3) {
            for (std::size_t i = 0; i < count; ++i, bend *= pitchFall) {
                increments[i] = steady * std::exp2(bend / 12.0);
                inverses[i] = 1.0 / increments[i];
            }
        } else {
            increments.fill(steady);
            inverses.fill(1.0 / steady);
        }
        sum.fill(0.0);
        for (std::size_t u = 0; u < phases.size(); ++u) {
            AddOscillator(instrument.wave, sum, increments, inverses, count, ratios[u], phases[u],
                          toneLevel);
        }
        if (instrument.sub > 0) {
            AddOscillator(OscillatorShape::Sine, sum, increments, inverses, count, 0.5, subPhase,
                          instrument.sub);
        }
        if (instrument.noise > 0) {
            for (std::size_t i = 0; i < count; ++i) {
                sum[i] += instrument.noise * noise.Next();
            }
        }
        if (instrument.filter != FilterMode::Off) {
            for (std::size_t i = 0; i < count; ++i) {
                if (sweep != 0.0 && (start + i) % filterUpdateFrames == 0) {
                    filter.Tune(instrument.cutoff * std::exp2(sweep));
                    sweep *= filterFall;
                }
                sum[i] = filter.Process(sum[i]);
            }
        }
        float* out = tone.data() + start;
        if (instrument.drive > 0) {
            for (std::size_t i = 0; i < count; ++i) {
                out[i] = static_cast<float>(std::tanh(instrument.drive * sum[i]) * driveNorm);
            }
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                out[i] = static_cast<float>(sum[i]);
            }
        }
    }
    return tone;
}

std::vector<float> ShapeNote(const Instrument& instrument, std::span<const float> tone,
                             std::size_t heldFrames) {
    const Envelope& envelope = instrument.envelope;
    const std::size_t frames = std::min(tone.size(), SoundFrames(instrument, heldFrames));
    std::vector<float> sound(frames);
    const double decayFall = FallPerFrame(envelope.decay);
    const double releaseFall = FallPerFrame(envelope.release);
    const double attackFrames = envelope.attack * sampleRate;
    const double risePerFrame = attackFrames > 0 ? 1.0 / attackFrames : 1.0;
    const auto burstFrames = static_cast<std::size_t>(instrument.burstGap * sampleRate);
    const std::size_t lastBurst = static_cast<std::size_t>(instrument.bursts - 1) * burstFrames;
    double fall = 1.0;
    double released = 1.0;
    double heldLevel = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        // Each burst restarts the attack; after the last, the decay.
        const std::size_t sinceBurst = i < lastBurst ? i % burstFrames : i - lastBurst;
        if (sinceBurst == 0) {
            fall = 1.0;
        }
        double level;
        if (i < heldFrames) {
            const double rise = std::min(1.0, static_cast<double>(sinceBurst) * risePerFrame);
            const double peakFall = rise < 1.0 ? 1.0 : Ending(fall *= decayFall);
            level = rise * (envelope.sustain + (1.0 - envelope.sustain) * peakFall);
            heldLevel = level;
        } else {
            level = heldLevel * Ending(released *= releaseFall);
        }
        sound[i] = static_cast<float>(tone[i] * level);
    }
    const std::size_t fadeFrames = std::min(frames, endFadeFrames);
    for (std::size_t i = frames - fadeFrames; i < frames; ++i) {
        sound[i] *= static_cast<float>(frames - i) / static_cast<float>(endFadeFrames);
    }
    return sound;
}

std::vector<float> RenderVoice(const Instrument& instrument, double frequency,
                               std::size_t heldFrames) {
    const std::vector<float> tone =
        RenderTone(instrument, frequency, SoundFrames(instrument, heldFrames));
    return ShapeNote(instrument, tone, heldFrames);
}

}  // namespace engine
