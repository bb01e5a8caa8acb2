// A clip asset that is a piece of music written as data: a tempo, a key, a chord
// progression and parts playing patterns on instruments of the synthesizer. The
// music is made when first wanted, so loading every dance's track costs nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicKey.h"
#include "engine/audio/TrackPart.h"
#include "engine/audio/TrackSamples.h"

namespace engine {

class MusicTrack : public AudioClip {
  public:
    static constexpr int beatsPerBar = 4;
    static constexpr int stepsPerBeat = 4;
    static constexpr int stepsPerBar = beatsPerBar * stepsPerBeat;
    /// Beats per minute.
    static constexpr float maxTempo = 400.0f;
    /// Longest track, in seconds.
    static constexpr float maxLength = 60.0f;
    /// Every track is mastered to this loudness (LUFS), so that a change of dance keeps the
    /// level, and its samples stay under this peak (-1 dBFS).
    static constexpr double loudness = -16.0;
    static constexpr float peakCeiling = 0.89f;

    /// Beats per minute.
    float tempo = 120.0f;
    int bars = 8;
    /// The tonic's name ("A", "F#", "Bb") and the scale.
    std::string key = "A";
    Scale scale = Scale::Minor;
    /// The chords as steps of the key (1 ... 7), each `chordSteps` sixteenths long, repeated.
    std::vector<int> chords{1};
    int chordSteps = stepsPerBar;
    /// Notes of a chord: 3 (a triad) or 4 (with its seventh).
    int chordTones = 3;
    /// Fraction of a sixteenth note that every second sixteenth comes late, 0 ... 0.5.
    float swing = 0.0f;
    std::vector<TrackPart> parts;

    /// Throws std::invalid_argument naming the first field out of range, including those of
    /// the parts.
    void Validate() const;
    /// Frames of one bar, rounded to a whole frame so that every bar is as long as the next.
    std::size_t BarFrames() const;
    /// Frames of the whole track: its bars.
    std::size_t LoopFrames() const;
    /// Synthesizes the track on the first call, and keeps it for good; later calls do nothing.
    void Prepare() override;
    /// The audio system's track builder makes the track, or says it is on its way.
    bool PrepareToPlay(AudioSystem& audio) override;

    /// Frames of the made track; 0 while it is not made, or no longer kept.
    std::size_t FrameCount() const override;
    ClipFrames FramesToMix() const override;
    /// The made track as interleaved floats, read from its 16-bit store; empty while unmade.
    std::vector<float> Samples() const;
    /// The made track, or null.
    std::shared_ptr<const TrackSamples> Made() const;
    /// Plays `samples`, which whoever made them keeps (the track builder): the track is unmade
    /// again once they let go of them.
    void Borrow(std::weak_ptr<const TrackSamples> samples);

    void Describe(Fields& fields) override;

  private:
    std::shared_ptr<const TrackSamples> own;
    std::weak_ptr<const TrackSamples> borrowed;
};

}  // namespace engine
