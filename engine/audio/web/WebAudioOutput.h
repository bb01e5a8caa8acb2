// The browser's output: a WebAudio context at 48 kHz stereo, started by the first
// gesture, whose audio thread plays the mixed blocks from a queue kept at a steady length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class WebAudioOutput : public AudioOutput {
  public:
    /// Frames the queue is kept near (125 ms): a frame of the page that long, or a burst of
    /// them, goes unheard; the fallback's audio callback takes 2,048 frames at a time.
    static constexpr std::size_t targetQueuedFrames = 6000;

    /// Makes nothing yet: the context waits for Start().
    WebAudioOutput() = default;
    ~WebAudioOutput() override;

    /// Opens and resumes the context; call it from a gesture's handler. A browser without
    /// WebAudio stays silent.
    void Start();
    /// While paused (a hidden tab) nothing is mixed and the context is suspended.
    void SetPaused(bool isPaused);

    /// While paused none, so the sound stops where it was; before Start() the due frames,
    /// which go unheard; else as SdlAudioOutput keeps its queue.
    std::size_t FramesWanted(std::size_t due) override;
    void Write(std::span<const float> block) override;
    /// Only once started and while not paused: before that the sources move on unmixed.
    bool IsHeard() const override { return started && !paused; }
    /// As the audio thread last reported them.
    std::uint64_t Underruns() const override;

  private:
    bool started = false;
    bool paused = false;
};

}  // namespace engine
