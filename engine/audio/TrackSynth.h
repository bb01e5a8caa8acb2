// The sequencer: a track's parts played over its bars into one stereo loop, all at
// once or a short step at a time.
#pragma once

#include <memory>

#include "engine/audio/MusicTrack.h"
#include "engine/audio/TrackSamples.h"

namespace engine {

/// The making of one track in steps that each take a note of a part or a page of the mix, so
/// that a caller can stop between any two: the work is its own, so it may go on in another
/// thread than the one that started it.
class TrackBuild {
  public:
    /// Takes a copy of the track's score, and does no more; throws std::invalid_argument as
    /// Validate does.
    explicit TrackBuild(MusicTrack score);
    ~TrackBuild();
    TrackBuild(TrackBuild&&) noexcept;
    TrackBuild& operator=(TrackBuild&&) noexcept;

    /// Does the next step; false once the track is made (and for every call after).
    bool Step();
    /// The made track: exactly LoopFrames() long and mastered to MusicTrack::loudness under
    /// MusicTrack::peakCeiling. Only once, after Step returned false.
    TrackSamples Take();

  private:
    enum class Stage { Start, Parts, Tile, Measure, Store, Done };
    struct Work;

    void StartPart();
    void StartTiling();

    std::unique_ptr<Work> work;
    Stage stage = Stage::Start;
};

/// The whole track at once, as TrackBuild makes it. Validates the track first.
TrackSamples SynthesizeTrack(const MusicTrack& track);

}  // namespace engine
