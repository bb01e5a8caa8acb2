// The engine's audio system: once a frame it mixes every playing source through
// its mixer group into one stereo block and hands the block to the output. Audio
// follows real time, so it plays on while the time scale is 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/TrackBuilder.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;

class AudioSystem {
  public:
    /// Sources and mixers that fit without allocating; more still work, but adding them
    /// allocates.
    static constexpr std::size_t sourceCapacity = 256;
    static constexpr std::size_t mixerCapacity = 16;

    /// Mixes into a NullAudioOutput until another output is set.
    AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Null sets a NullAudioOutput again.
    void SetOutput(std::unique_ptr<AudioOutput> newOutput);
    AudioOutput& Output() { return *output; }

    /// Mixes the frames that `realDelta` seconds of real time (clamped to 0 ... Clock::maxDelta,
    /// as the clock clamps) stand for at audioSampleRate,
    /// carrying the fraction of a frame over to the next step (as many frames as the output
    /// asks for, at most maxAudioBlockFrames), and writes them to the output. When the output
    /// is not heard, nothing is mixed: every playing voice moves on exactly as mixing would
    /// have moved it, and the mixers start afresh once an output hears them again.
    void Step(double realDelta);
    /// Enabled sources, playing or not.
    std::size_t SourceCount() const { return sources.size(); }
    /// Some enabled source has `clip` on a voice or waits for it; only the address is read.
    bool IsUsed(const AudioClip* clip) const;
    /// What makes the music tracks, and when; Step gives it its turn first.
    TrackBuilder& Tracks() { return tracks; }

  private:
    friend class AudioSource;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    /// Where a playing source adds its frames during this block: its group's input, or the
    /// block itself when it has no mixer. Starts the mixer's block on its first source.
    float* Destination(AudioSource& source, std::size_t frames);

    std::unique_ptr<AudioOutput> output;
    std::vector<float> block;
    std::vector<AudioSource*> sources;
    /// The mixers of this block's playing sources.
    std::vector<AudioMixer*> mixers;
    double carried = 0;
    std::uint64_t blocks = 0;
    // Last, so that its worker stops first.
    TrackBuilder tracks{*this};
};

}  // namespace engine
