// Every note is drawn into a buffer that wraps: what rings on past its end goes on
// at its start, so the loop repeats without a seam. Two repetitions are put to use
// to keep this quick. A part plays the same few notes over and over, so each note's
// tone is synthesized once, shaped once for each length it is held, and copied in
// wherever it is played. And a part repeats every few bars (its pattern, its chords
// and its bars all come round), so it is drawn once over that period, into a buffer
// that wraps at the period, and the buffer is copied over the track: the same
// sound, a fraction of the work. The work is cut into steps of a note or a page each,
// so that it can be spread over frames or run on a thread of its own.
#include "engine/audio/TrackSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <list>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <utility>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/LoopMix.h"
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

    /// Works out what the part plays over its first `bars` bars, for PlayTone.
    void Plan(int bars) {
        strikes = Strikes(bars);
        // Each note's tone once, as long as its longest use; then each length of it once.
        std::map<int, std::size_t> frames;
        for (const Strike& strike : strikes) {
            std::size_t& longest = frames[strike.midi];
            longest = std::max(longest, SoundFrames(part.instrument, strike.heldFrames));
        }
        tones.assign(frames.begin(), frames.end());
    }

    /// The distinct notes the plan plays.
    std::size_t ToneCount() const { return tones.size(); }

    /// Plays every strike of the plan's `index`-th note into `block`, which wraps.
    void PlayTone(std::size_t index, LoopMix& block, const std::vector<float>& pump) {
        const auto [midi, frames] = tones[index];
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
    std::vector<Strike> strikes;
    /// Each note of the plan (-1 for a drum's own pitch) and the frames of its longest sound.
    std::vector<std::pair<int, std::size_t>> tones;
};

}  // namespace

struct TrackBuild::Work {
    explicit Work(MusicTrack score)
        : score(std::move(score)), pump(BeatPump(this->score.BarFrames())) {
        for (const TrackPart& part : this->score.parts) {
            players.emplace_back(this->score, part);
        }
    }

    const MusicTrack score;
    const std::vector<float> pump;
    /// The parts in the order they are played, which is the order of the track's list.
    std::list<PartPlayer> players;
    std::list<PartPlayer>::iterator player;
    std::size_t tone = 0;
    /// The parts that come round after the same number of bars share one block; the block of
    /// the whole track, when there is one, becomes the track.
    std::map<int, LoopMix> blocks;
    LoopMix* block = nullptr;
    std::optional<LoopMix> mix;
    std::map<int, LoopMix>::const_iterator tiled;
    std::size_t page = 0;
    LoudnessMeter meter;
    std::optional<MasterStage> master;
    TrackSamples samples;
};

TrackBuild::TrackBuild(MusicTrack score) {
    score.Validate();
    work = std::make_unique<Work>(std::move(score));
    work->player = work->players.begin();
}

TrackBuild::~TrackBuild() = default;
TrackBuild::TrackBuild(TrackBuild&&) noexcept = default;
TrackBuild& TrackBuild::operator=(TrackBuild&&) noexcept = default;

void TrackBuild::StartPart() {
    Work& w = *work;
    const int period = w.player->PeriodBars();
    const std::size_t frames = static_cast<std::size_t>(period) * w.score.BarFrames();
    w.block = &w.blocks.try_emplace(period, frames).first->second;
    w.player->Plan(period);
    w.tone = 0;
}

void TrackBuild::StartTiling() {
    Work& w = *work;
    const auto whole = w.blocks.find(w.score.bars);
    if (whole != w.blocks.end()) {
        w.mix.emplace(std::move(whole->second));
        w.blocks.erase(whole);
    } else {
        w.mix.emplace(w.score.LoopFrames());
    }
    w.tiled = w.blocks.begin();
    w.page = 0;
}

bool TrackBuild::Step() {
    Work& w = *work;
    switch (stage) {
        case Stage::Start:
            // A valid track has a part. Its block is made here rather than in the constructor:
            // whoever makes the build may not be whoever runs its steps.
            StartPart();
            stage = Stage::Parts;
            return true;
        case Stage::Parts:
            if (w.tone < w.player->ToneCount()) {
                w.player->PlayTone(w.tone++, *w.block, w.pump);
                return true;
            }
            if (++w.player != w.players.end()) {
                StartPart();
                return true;
            }
            StartTiling();
            stage = Stage::Tile;
            return true;
        case Stage::Tile:
            if (w.tiled != w.blocks.end()) {
                w.mix->TilePage(w.tiled->second, w.page);
                if (++w.page == w.mix->PageCount()) {
                    ++w.tiled;
                    w.page = 0;
                }
                return true;
            }
            w.blocks.clear();
            stage = Stage::Measure;
            return true;
        case Stage::Measure:
            if (w.page < w.mix->PageCount()) {
                w.meter.Add(w.mix->Page(w.page++));
                return true;
            }
            w.master.emplace(w.meter, MusicTrack::loudness, MusicTrack::peakCeiling);
            w.page = 0;
            stage = Stage::Store;
            return true;
        case Stage::Store:
            if (w.page < w.mix->PageCount()) {
                const std::span<float> page = w.mix->Page(w.page);
                w.master->Apply(page);
                w.samples.Append(page);
                w.mix->ReleasePage(w.page++);
                return true;
            }
            w.mix.reset();
            stage = Stage::Done;
            return false;
        case Stage::Done:
            break;
    }
    return false;
}

TrackSamples TrackBuild::Take() {
    return std::move(work->samples);
}

TrackSamples SynthesizeTrack(const MusicTrack& track) {
    TrackBuild build(track);
    while (build.Step()) {
    }
    return build.Take();
}

}  // namespace engine
