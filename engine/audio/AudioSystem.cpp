// One block per engine frame: sources add into their group inputs, then each mixer
// runs its groups into the block, which goes to the output. An output nobody hears
// gets no block; the sources only move on.
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"

namespace engine {

AudioSystem::AudioSystem()
    : output(std::make_unique<NullAudioOutput>()),
      block(maxAudioBlockFrames * audioChannels, 0.0f) {
    sources.reserve(sourceCapacity);
    mixers.reserve(mixerCapacity);
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> newOutput) {
    output = newOutput ? std::move(newOutput) : std::make_unique<NullAudioOutput>();
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) {
        sources.push_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources, &source);
}

float* AudioSystem::Destination(AudioSource& source, std::size_t frames) {
    AudioMixer* mixer = source.output.mixer;
    if (!mixer) {
        return block.data();
    }
    if (std::find(mixers.begin(), mixers.end(), mixer) == mixers.end()) {
        mixers.push_back(mixer);
        mixer->BeginBlock(frames, blocks);
    }
    return mixer->Feed(source.groupIndex);
}

bool AudioSystem::IsUsed(const AudioClip* clip) const {
    return std::any_of(sources.begin(), sources.end(),
                       [&](const AudioSource* source) { return source->Uses(clip); });
}

void AudioSystem::Step(double realDelta) {
    tracks.Step();
    const double delta = !(realDelta > 0) ? 0.0 : std::min(realDelta, Clock::maxDelta);
    // The small allowance keeps 1/60 s at 48 kHz from coming out as 799 frames and 801.
    const double exact = delta * audioSampleRate + carried;
    const double whole = std::floor(exact + 1e-6);
    carried = exact - whole;
    const std::size_t frames =
        std::min(output->FramesWanted(static_cast<std::size_t>(whole)), maxAudioBlockFrames);
    if (frames == 0) {
        return;
    }
    ++blocks;
    if (!output->IsHeard()) {
        // Nobody hears the block: the sources move on as mixing it would have moved them.
        for (AudioSource* source : sources) {
            if (source->IsPlaying()) {
                source->Advance(frames);
            }
        }
        return;
    }
    std::fill_n(block.begin(), frames * audioChannels, 0.0f);
    mixers.clear();
    for (AudioSource* source : sources) {
        if (source->IsPlaying()) {
            source->Mix(Destination(*source, frames), frames);
        }
    }
    for (AudioMixer* mixer : mixers) {
        mixer->EndBlock(block.data(), frames);
    }
    output->Write(std::span<const float>(block.data(), frames * audioChannels));
}

}  // namespace engine
