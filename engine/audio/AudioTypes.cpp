// The names data files use for the engine's audio components and assets.
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/BeatLoopClip.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SynthClip.h"
#include "engine/audio/SynthSound.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Ties each class to a string in the registry, AudioSource as a component and the other five as
// assets. Data files refer to the strings, so a class can be renamed freely, but changing a string
// breaks the files that use it.
void RegisterAudioTypes(TypeRegistry& registry) {
    registry.RegisterComponent<AudioSource>("AudioSource");
    registry.RegisterAsset<AudioMixer>("AudioMixer");
    registry.RegisterAsset<SynthClip>("SynthClip");
    registry.RegisterAsset<SynthSound>("SynthSound");
    registry.RegisterAsset<BeatLoopClip>("BeatLoopClip");
    registry.RegisterAsset<MusicTrack>("MusicTrack");
}

}  // namespace engine
