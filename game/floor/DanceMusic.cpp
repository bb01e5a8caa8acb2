// The music source is the one on the dancer controller's object.
#include "game/floor/DanceMusic.h"

#include "engine/audio/AudioSource.h"
#include "framework/core/Required.h"
#include "game/dance/DanceDataElement.h"

namespace Game {

void DanceMusic::Take(engine::AudioSource* musicSource) {
    source = musicSource;
    Source().Stop();
}

void DanceMusic::Play(const DanceDataElement& dance) {
    engine::AudioSource& music = Source();
    music.clip = dance.DanceMusic;
    music.Play();
}

void DanceMusic::SetPitch(float pitch) {
    Source().pitch = pitch;
}

engine::AudioSource& DanceMusic::Source() const {
    return VX::Required(source, owner, "musicAudioSource");
}

}  // namespace Game
