// The copy goes into a buffer sized for the longest block, so writing never allocates.
#include "engine/audio/NullAudioOutput.h"

#include "engine/audio/AudioFormat.h"

namespace engine {

NullAudioOutput::NullAudioOutput(Record record) : record(record) {
    if (record == Record::LastBlock) {
        last.reserve(maxAudioBlockFrames * audioChannels);
    }
}

void NullAudioOutput::Write(std::span<const float> block) {
    last.assign(block.begin(), block.end());
    framesWritten += block.size() / audioChannels;
}

}  // namespace engine
