// The windowed run's output: an SDL audio device at 48 kHz stereo float, fed by
// queueing each mixed block, with the queue kept at a short, steady length.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>

#include <SDL_audio.h>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

/// No audio device could be opened.
class AudioDeviceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SdlAudioOutput : public AudioOutput {
  public:
    /// Frames the queue is kept near: long enough to ride out a late frame, short enough that
    /// a sound plays without a lag one notices (65 ms).
    static constexpr std::size_t targetQueuedFrames = audioSampleRate * 65 / 1000;

    /// Opens the default device and starts it playing. Throws AudioDeviceError.
    SdlAudioOutput();
    /// Stops and closes the device.
    ~SdlAudioOutput() override;

    /// The `due` frames, plus half of what the queue lacks of its target or minus half of
    /// what it holds beyond it.
    std::size_t FramesWanted(std::size_t due) override;
    void Write(std::span<const float> block) override;

    /// The rule of FramesWanted for a queue holding `queued` frames.
    static std::size_t FramesToMix(std::size_t due, std::size_t queued);
    std::size_t QueuedFrames() const;

  private:
    SDL_AudioDeviceID device = 0;
};

}  // namespace engine
