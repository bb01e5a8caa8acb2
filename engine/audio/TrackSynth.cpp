// Every note is drawn into a buffer that wraps: what rings on past its end goes on
// at its start, so the loop repeats without a seam. Two repetitions are put to use
// to keep this quick. A part plays the same few notes over and over, so each note's
// tone is synthesized once, shaped once for each length it is held, and copied in
// wherever it is played. And a part repeats
// every few bars (its pattern, its chords and its bars all come round), so it is
// drawn once over that period, into a buffer that wraps at the period, and the
// buffer is copied over the track: the same sound, a fraction of the work.
#include "engine/audio/TrackSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <utility>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/StepPattern.h"

namespace engine {
namespace {

constexpr double sampleRate = audioSampleRate;
constexpr int stepsPerBar = MusicTrack::stepsPerBar;
/// Echoes quieter than this, 20 dB under a plain note, are left out: lost in the mix.
constexpr double faintestEcho = 0.075;
constexpr int mostEchoes = 3;
/// Seconds the ducked parts take to dip on the beat, and the time constant of their return.
constexpr double duckAttack = 0.006;
constexpr double duckRecovery = 0.1;

/// Where a sound goes and how loud on each side.
struct Placement {
    std::size_t start;
    float left;
    float right;
};

/// Stereo frames that wrap: a sound added past the end goes on from the start.
class LoopMix {
  public:
    explicit LoopMix(std::size_t frames) : samples(frames * audioChannels, 0.0f) {}

    std::size_t Frames() const { return samples.size() / audioChannels; }
    const std::vector<float>& Samples() const { return samples; }

    /// Adds the mono `sound` at `where`, dipped by `duck` times the bar's `pump` where `duck`
    /// is above 0.
    void Add(const std::vector<float>& sound, Placement where, const std::vector<float>& pump,
             float duck) {
        const std::size_t frames = Frames();
        std::size_t at = where.start % frames;
        std::size_t done = 0;
        while (done < sound.size()) {
            // Up to the end of the loop, and with a dip up to the end of the bar.
            std::size_t run = std::min(sound.size() - done, frames - at);
            float* out = samples.data() + at * audioChannels;
            const float* in = sound.data() + done;
            if (duck > 0) {
                const std::size_t inBar = at % pump.size();
                run = std::min(run, pump.size() - inBar);
                const float* dip = pump.data() + inBar;
                for (std::size_t i = 0; i < run; ++i) {
                    const float value = in[i] * (1.0f - duck * dip[i]);
                    out[2 * i] += value * where.left;
                    out[2 * i + 1] += value * where.right;
                }
            } else {
                for (std::size_t i = 0; i < run; ++i) {
                    out[2 * i] += in[i] * where.left;
                    out[2 * i + 1] += in[i] * where.right;
                }
            }
            done += run;
            at = (at + run) % frames;
        }
    }

    /// Adds `block` over and over from the start: its length divides this one's.
    void Tile(const LoopMix& block) {
        const std::size_t size = block.samples.size();
        for (std::size_t from = 0; from < samples.size(); from += size) {
            float* out = samples.data() + from;
            const float* in = block.samples.data();
            for (std::size_t i = 0; i < size; ++i) {
                out[i] += in[i];
            }
        }
    }

    std::vector<float> Take() { return std::move(samples); }

  private:
    std::vector<float> samples;
};

/// 0 ... 1 for every frame of a bar: how deep the ducked parts dip there, deepest just after
/// each beat.
std::vector<float> BeatPump(std::size_t barFrames) {
    std::vector<float> pump(barFrames);
    const double framesPerBeat = static_cast<double>(barFrames) / MusicTrack::beatsPerBar;
    const double attackFrames = duckAttack * sampleRate;
    const double recovery = std::exp(-1.0 / (duckRecovery * sampleRate));
    for (int beat = 0; beat < MusicTrack::beatsPerBar; ++beat) {
        const auto start = static_cast<std::size_t>(std::lround(beat * framesPerBeat));
        const auto end = static_cast<std::size_t>(std::lround((beat + 1) * framesPerBeat));
        double level = 1.0;
        for (std::size_t i = start; i < end; ++i) {
            const double since = static_cast<double>(i - start);
            if (since < attackFrames) {
                pump[i] = static_cast<float>(since / attackFrames);
            } else {
                pump[i] = static_cast<float>(level);
                level *= recovery;
            }
        }
    }
    return pump;
}

int BarsToComeRound(int steps) {
    return std::lcm(steps, stepsPerBar) / stepsPerBar;
}

class PartPlayer {
  public:
    PartPlayer(const MusicTrack& track, const TrackPart& part)
        : track(track),
          part(part),
          key{TonicFromName(track.key), track.scale},
          pattern(ParsePattern(part.steps)),
          framesPerStep(static_cast<double>(track.BarFrames()) / stepsPerBar) {
        // Constant power across the field, both sides at the part's volume in the middle.
        const double angle = (part.pan + 1.0) * std::numbers::pi / 4.0;
        const double volume = std::pow(10.0, part.volume / 20.0) * std::numbers::sqrt2;
        left = static_cast<float>(volume * std::cos(angle));
        right = static_cast<float>(volume * std::sin(angle));
    }

    /// Bars after which the part plays the same again: the whole track when its period does
    /// not divide it.
    int PeriodBars() const {
        int period = BarsToComeRound(static_cast<int>(pattern.size()));
        if (part.pitch == PartPitch::Chord) {
            const int progression = track.chordSteps * static_cast<int>(track.chords.size());
            period = std::lcm(period, BarsToComeRound(progression));
        }
        period = std::lcm(period, std::max<int>(1, static_cast<int>(part.bars.size())));
        return track.bars % period == 0 ? period : track.bars;
    }

    /// Plays the part's first `block.Frames()` frames of bars into `block`, which wraps.
    void PlayInto(LoopMix& block, const std::vector<float>& pump) {
        const std::vector<Strike> strikes =
            Strikes(static_cast<int>(block.Frames() / track.BarFrames()));
        // Each note's tone once, as long as its longest use; then each length of it once.
        std::map<int, std::size_t> toneFrames;
        for (const Strike& strike : strikes) {
            std::size_t& frames = toneFrames[strike.midi];
            frames = std::max(frames, SoundFrames(part.instrument, strike.heldFrames));
        }
        for (const auto& [midi, frames] : toneFrames) {
            const double frequency = midi < 0 ? part.instrument.frequency : NoteFrequency(midi);
            const std::vector<float> tone = RenderTone(part.instrument, frequency, frames);
            std::map<std::size_t, std::vector<float>> notes;
            for (const Strike& strike : strikes) {
                if (strike.midi != midi) {
                    continue;
                }
                auto [found, made] = notes.try_emplace(strike.heldFrames);
                if (made) {
                    found->second = ShapeNote(part.instrument, tone, strike.heldFrames);
                }
                Play(block, pump, found->second, strike.frame, strike.velocity);
            }
        }
    }

  private:
    const PatternStep& At(int step) const {
        return pattern[static_cast<std::size_t>(step) % pattern.size()];
    }

    /// The frame step `step` starts at, every second sixteenth late by the swing.
    double StepFrame(int step) const {
        const int inBar = step % stepsPerBar;
        const double late = inBar % 2 == 1 ? track.swing : 0.0;
        return static_cast<double>(step / stepsPerBar) * static_cast<double>(track.BarFrames()) +
               (inBar + late) * framesPerStep;
    }

    /// The chord's root as a step of the key, from 0.
    int ChordRoot(int step) const {
        const auto index = static_cast<std::size_t>(step / track.chordSteps) % track.chords.size();
        return track.chords[index] - 1;
    }

    /// MIDI notes of a step; -1 for a drum's own pitch.
    std::vector<int> Notes(const PatternStep& note, int step) const {
        switch (note.kind) {
            case PatternStep::Kind::Hit:
                return {-1};
            case PatternStep::Kind::Note: {
                const int from = part.pitch == PartPitch::Chord ? ChordRoot(step) : 0;
                return {key.Note(from + note.number - 1, part.octave)};
            }
            case PatternStep::Kind::Chord: {
                // Each chord note taken into the octave above the tonic, so that the chords
                // move by small steps from one to the next.
                const int lowest = key.Note(0, part.octave);
                std::vector<int> notes;
                for (int tone = 0; tone < track.chordTones; ++tone) {
                    const int note = key.Note(ChordRoot(step) + 2 * tone, part.octave);
                    notes.push_back(lowest + ((note - lowest) % 12 + 12) % 12);
                }
                return notes;
            }
            case PatternStep::Kind::Rest:
            case PatternStep::Kind::Hold:
                break;
        }
        return {};
    }

    /// One note of the part.
    struct Strike {
        /// -1 for a drum's own pitch.
        int midi;
        std::size_t heldFrames;
        double frame;
        float velocity;
    };

    /// Every note the part plays over the first `bars` bars.
    std::vector<Strike> Strikes(int bars) const {
        std::vector<Strike> strikes;
        const int steps = bars * stepsPerBar;
        for (int step = 0; step < steps; ++step) {
            const PatternStep& note = At(step);
            if (note.kind == PatternStep::Kind::Rest || note.kind == PatternStep::Kind::Hold ||
                !part.PlaysIn(step / stepsPerBar)) {
                continue;
            }
            int held = 1;
            while (held < steps && At(step + held).kind == PatternStep::Kind::Hold) {
                ++held;
            }
            const std::size_t heldFrames =
                part.pitch == PartPitch::Drum
                    ? std::numeric_limits<std::size_t>::max()
                    : static_cast<std::size_t>(std::lround(held * framesPerStep * part.gate));
            for (int midi : Notes(note, step)) {
                strikes.push_back({midi, heldFrames, StepFrame(step), note.velocity});
            }
        }
        return strikes;
    }

    /// The sound at `frame` and its echoes, answering from alternate sides.
    void Play(LoopMix& block, const std::vector<float>& pump, const std::vector<float>& sound,
              double frame, float velocity) {
        double level = velocity;
        for (int echo = 0; echo <= mostEchoes && level >= faintestEcho; ++echo) {
            const bool swapped = echo % 2 == 1;
            const auto start = static_cast<std::size_t>(
                std::lround(frame + echo * part.echoSteps * framesPerStep));
            block.Add(sound,
                      {start, static_cast<float>(level) * (swapped ? right : left),
                       static_cast<float>(level) * (swapped ? left : right)},
                      pump, part.duck);
            level *= echo == 0 ? part.echo : part.echoFeedback;
        }
    }

    const MusicTrack& track;
    const TrackPart& part;
    const MusicKey key;
    const std::vector<PatternStep> pattern;
    const double framesPerStep;
    float left = 1;
    float right = 1;
};

}  // namespace

std::vector<float> SynthesizeTrack(const MusicTrack& track) {
    track.Validate();
    const std::size_t barFrames = track.BarFrames();
    const std::vector<float> pump = BeatPump(barFrames);
    // The parts that come round after the same number of bars share one block; the block of
    // the whole track, when there is one, becomes the track.
    std::map<int, LoopMix> blocks;
    for (const TrackPart& part : track.parts) {
        PartPlayer player(track, part);
        const int period = player.PeriodBars();
        const std::size_t frames = static_cast<std::size_t>(period) * barFrames;
        player.PlayInto(blocks.try_emplace(period, frames).first->second, pump);
    }
    const auto whole = blocks.find(track.bars);
    LoopMix mix = whole != blocks.end() ? std::move(whole->second) : LoopMix(track.LoopFrames());
    for (const auto& [period, block] : blocks) {
        if (period != track.bars) {
            mix.Tile(block);
        }
    }
    std::vector<float> samples = mix.Take();
    MasterToLoudness(samples, MusicTrack::loudness, MusicTrack::peakCeiling);
    return samples;
}

}  // namespace engine
