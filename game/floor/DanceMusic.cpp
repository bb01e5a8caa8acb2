// The music source is the one on the dancer controller's object.
#include "game/floor/DanceMusic.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/runtime/Engine.h"
#include "framework/core/Required.h"
#include "game/dance/DanceDataElement.h"

namespace Game {

void DanceMusic::Take(engine::AudioSource* musicSource) {
    // Stored before the Stop, because Source() reads the member; a null `musicSource` therefore
    // throws here, not at the first Play.
    source = musicSource;
    Source().Stop();
}

void DanceMusic::Play(const DanceDataElement& dance) {
    engine::AudioSource& music = Source();
    // The clip has to be in place before Play, which starts whatever the source holds.
    music.clip = dance.DanceMusic;
    music.Play();
}

void DanceMusic::SetPitch(float pitch) {
    Source().pitch = pitch;
}

// For a list A, B, C, active A asks for A and B, while active C, the last, asks for C alone. A
// dance that is not in the list asks for nothing.
void DanceMusic::BuildAhead(const std::vector<DanceDataElement>& list, Dances active) {
    const auto playing = std::find_if(list.begin(), list.end(), [&](const DanceDataElement& entry) {
        return entry.Dance == active;
    });
    if (playing == list.end()) {
        return;
    }
    std::vector<engine::AudioClip*> wanted{playing->DanceMusic};
    if (std::next(playing) != list.end()) {
        wanted.push_back(std::next(playing)->DanceMusic);
    }
    owner.GetEngine().Audio().Tracks().BuildAhead(wanted);
}

engine::AudioSource& DanceMusic::Source() const {
    return VX::Required(source, owner, "musicAudioSource");
}

}  // namespace Game
