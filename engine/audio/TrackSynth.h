// The sequencer: a track's parts played over its bars into one stereo loop.
#pragma once

#include <vector>

namespace engine {

class MusicTrack;

/// The track as interleaved stereo frames at audioSampleRate, exactly LoopFrames() long and
/// mastered to MusicTrack::loudness under MusicTrack::peakCeiling. Validates the track first.
std::vector<float> SynthesizeTrack(const MusicTrack& track);

}  // namespace engine
