// Clips refuse samples the mixer could not add up safely.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> interleaved) {
    SetName(std::move(name));
    SetSamples(std::move(interleaved));
}

bool AudioClip::PrepareToPlay(AudioSystem&) {
    Prepare();
    return true;
}

void AudioClip::SetSamples(std::vector<float> interleaved) {
    if (interleaved.size() % audioChannels != 0) {
        throw std::invalid_argument("AudioClip \"" + GetName() +
                                    "\": stereo samples come in pairs");
    }
    // One NaN would poison every group it is mixed into, for good once it reaches a filter.
    if (!std::all_of(interleaved.begin(), interleaved.end(),
                     [](float sample) { return std::isfinite(sample); })) {
        throw std::invalid_argument("AudioClip \"" + GetName() + "\": a sample is not finite");
    }
    samples = std::move(interleaved);
}

}  // namespace engine
