// The output of headless runs and tests: plays nothing, keeps the last block it
// was given and counts the frames, so what was mixed can be read back.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class NullAudioOutput : public AudioOutput {
  public:
    NullAudioOutput();

    void Write(std::span<const float> block) override;

    /// The samples of the last block written, interleaved stereo.
    std::span<const float> LastBlock() const { return last; }
    /// Frames written since creation.
    std::uint64_t FramesWritten() const { return framesWritten; }

  private:
    std::vector<float> last;
    std::uint64_t framesWritten = 0;
};

}  // namespace engine
