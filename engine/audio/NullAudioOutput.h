// The output of headless runs and tests: plays nothing. Recording, it keeps the last
// block it was given and counts the frames, so what was mixed can be read back;
// without a recording nobody hears it, and the audio system mixes nothing for it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class NullAudioOutput : public AudioOutput {
  public:
    /// What the output keeps of the blocks written to it.
    enum class Record {
        /// The last block and the count of frames.
        LastBlock,
        /// Nothing: the output is not heard.
        Nothing,
    };

    explicit NullAudioOutput(Record record = Record::LastBlock);

    void Write(std::span<const float> block) override;
    bool IsHeard() const override { return record == Record::LastBlock; }

    /// The samples of the last block written, interleaved stereo.
    std::span<const float> LastBlock() const { return last; }
    /// Frames written since creation.
    std::uint64_t FramesWritten() const { return framesWritten; }

  private:
    Record record;
    std::vector<float> last;
    std::uint64_t framesWritten = 0;
};

}  // namespace engine
