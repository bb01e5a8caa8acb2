// Where the mixed sound goes: the audio system hands every engine frame's block
// to one output, which plays it, queues it for a device, or just keeps it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class AudioOutput {
  public:
    AudioOutput() = default;
    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// How many frames to mix this engine frame, given the `due` frames that keep audio in step
    /// with real time. A device output that queues blocks for its own callback may ask for more
    /// or fewer to keep that queue at its level; the system mixes at most maxAudioBlockFrames.
    virtual std::size_t FramesWanted(std::size_t due) { return due; }
    /// The frame's block: interleaved stereo at audioSampleRate, valid during the call only.
    /// Not called for a frame with no frames to mix, nor while the output is not heard.
    virtual void Write(std::span<const float> block) = 0;
    /// Something plays or keeps what is written. False lets the audio system skip the mixing.
    virtual bool IsHeard() const { return true; }
    /// Times the device found nothing to play while sound was going: gaps a player hears.
    /// Outputs that cannot tell say 0.
    virtual std::uint64_t Underruns() const { return 0; }
};

/// For an output that queues blocks for a device: the `due` frames, plus half of what its
/// `queued` frames lack of `target`, or minus half of what they hold beyond it. Half the error
/// at a time: the queue settles within a few frames without the block sizes swinging.
inline std::size_t FramesToKeepQueue(std::size_t due, std::size_t queued, std::size_t target) {
    const auto error = (static_cast<long long>(target) - static_cast<long long>(queued)) / 2;
    return static_cast<std::size_t>(std::max(0LL, static_cast<long long>(due) + error));
}

}  // namespace engine
