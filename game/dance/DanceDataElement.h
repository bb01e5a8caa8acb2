// One dance of the dance list: its income bonus, its name and price on the dance
// buttons, its icon, its speed under the tap boost, its music and its cycle.
#pragma once

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "game/dance/Dances.h"

namespace engine {
class AudioClip;
class Fields;
}  // namespace engine

namespace Game {

struct DanceDataElement {
    DanceDataElement() = default;
    DanceDataElement(float incomeValue, Dances dance, std::string danceName, float dancePrice,
                     std::string icon, float danceSpeedMultiplier, engine::AudioClip* danceMusic)
        : incomeValue(incomeValue),
          Dance(dance),
          DanceName(std::move(danceName)),
          DancePrice(dancePrice),
          Icon(std::move(icon)),
          DanceSpeedMultiplier(danceSpeedMultiplier),
          DanceMusic(danceMusic) {}

    /// Percent: 25 adds 0.25 to every dancer's income factor.
    float incomeValue = 0;
    Dances Dance = Dances::Idle;
    std::string DanceName;
    float DancePrice = 0;
    /// The sprite's name.
    std::string Icon;
    /// Playback speed of the dance and pitch of its music while the tap boost is on.
    float DanceSpeedMultiplier = 1;
    /// Null: the dance plays in silence.
    engine::AudioClip* DanceMusic = nullptr;
    /// One cycle of the dance as every dancer plays it (length, loop, scale pops); the dancers'
    /// animation state of this name is made from it.
    engine::AnimationState Cycle;

    void Describe(engine::Fields& fields);
};

}  // namespace Game
