// A sound held in memory as samples in the mixing format. Clips are data assets,
// so that sources and sound tables can name them ({"$asset": "Collect"}).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/data/Asset.h"

namespace engine {

class AudioSystem;
class TrackSamples;

/// What a voice reads of a clip: its frames as interleaved floats, or as 16-bit pages.
struct ClipFrames {
    const float* floats = nullptr;
    const TrackSamples* pages = nullptr;
    std::size_t count = 0;
};

class AudioClip : public Asset {
  public:
    AudioClip() = default;
    /// See SetSamples.
    AudioClip(std::string name, std::vector<float> interleaved);

    /// Makes the samples of a clip that builds them when first played rather than when loaded;
    /// sources call it whenever they start the clip. Clips holding their samples already do
    /// nothing.
    virtual void Prepare() {}
    /// Prepare, for a source of `audio` about to play the clip: true once the samples are
    /// there; false while the audio system is still making them, to be played once FrameCount
    /// is above 0.
    virtual bool PrepareToPlay(AudioSystem& audio);

    /// Stereo frames at audioSampleRate, interleaved. Throws std::invalid_argument for an odd
    /// count or a sample that is not finite.
    void SetSamples(std::vector<float> interleaved);
    const std::vector<float>& Samples() const { return samples; }
    virtual std::size_t FrameCount() const { return samples.size() / audioChannels; }
    /// The frames as the mixer reads them, valid until the clip's samples change.
    virtual ClipFrames FramesToMix() const { return {samples.data(), nullptr, FrameCount()}; }
    /// Seconds.
    double Length() const { return static_cast<double>(FrameCount()) / audioSampleRate; }

  private:
    std::vector<float> samples;
};

}  // namespace engine
