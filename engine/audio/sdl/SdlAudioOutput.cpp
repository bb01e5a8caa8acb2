// SDL converts from our format when the device wants another, so the device may
// run at any rate or sample type.
#include "engine/audio/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <string>

#include "engine/platform/sdl/SdlSubsystems.h"

namespace engine {
namespace {

constexpr std::size_t kBytesPerFrame = audioChannels * sizeof(float);

/// The sound library's own complaints, a dozen lines when a machine has no sound card; the
/// one line that says the game plays silently is enough.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
    snd_lib_error_set_handler(IgnoreAlsaMessage);
    if (!StartSdlSubsystems(SDL_INIT_AUDIO)) {
        throw AudioDeviceError(std::string("no audio: ") + SDL_GetError());
    }
    SDL_AudioSpec wanted{};
    wanted.freq = audioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(audioChannels);
    // A device period well under the queue's target, so the queue never runs dry between two
    // of its reads.
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioDeviceError("no audio device: " + why);
    }
    SDL_PauseAudioDevice(device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_PauseAudioDevice(device, 1);
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t SdlAudioOutput::FramesToMix(std::size_t due, std::size_t queued) {
    return FramesToKeepQueue(due, queued, targetQueuedFrames);
}

std::size_t SdlAudioOutput::FramesWanted(std::size_t due) {
    return FramesToMix(due, QueuedFrames());
}

void SdlAudioOutput::Write(std::span<const float> block) {
    SDL_QueueAudio(device, block.data(), static_cast<Uint32>(block.size_bytes()));
}

std::size_t SdlAudioOutput::QueuedFrames() const {
    return SDL_GetQueuedAudioSize(device) / kBytesPerFrame;
}

}  // namespace engine
