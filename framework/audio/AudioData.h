// One sound of the sound table: its clip and volume, the source made for it at
// start-up, and the rising pitch of plays that follow each other closely.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Fields;
}  // namespace engine

namespace VX::Managers::Audio {

class AudioData {
  public:
    /// Seconds of game time within which a repeated play raises the pitch.
    static constexpr float MIN_TIME = 0.5f;

    /// The source made for this entry at start-up.
    engine::Ref<engine::AudioSource> source;
    std::string audioName;
    engine::AudioClip* clip = nullptr;
    /// Linear, 0 ... 1: the source's volume, and the volume scale of every play.
    float volume = 1.0f;
    /// The pitch range of the rising-pitch mode.
    float minPitch = 1.0f;
    float maxPitch = 1.0f;
    /// Added to currentPitch by each repeated play.
    float pitchIncrementValue = 0.0f;
    /// Rising-pitch mode on.
    bool picthIncreaseMode = false;
    /// Music: looped and started at start-up.
    bool isMusic = false;
    /// The rising-pitch fraction, 0 after Reset; not clamped here (the pitch clamps it).
    float currentPitch = 0.0f;
    /// Seconds of game time of the last play.
    float lastTime = 0.0f;

    /// Takes `newSource` for this entry: pitch minPitch, volume `volume`, no rise yet, and the
    /// rising-pitch window counted from now.
    void Initialize(engine::AudioSource& newSource);
    /// Plays the clip once over earlier plays, after raising the pitch when rising-pitch mode is
    /// on and the last play was less than MIN_TIME ago (else starting again at minPitch).
    /// Throws NullReferenceError once the source is gone.
    void PlaySound();
    /// Back to the bottom of the rise: fraction 0, pitch minPitch.
    void Reset();

    /// The editable fields: audioName, clip, volume, minPitch, maxPitch, pitchIncrementValue,
    /// picthIncreaseMode, isMusic.
    void Describe(engine::Fields& fields);

  private:
    engine::AudioSource& Source() const;
};

}  // namespace VX::Managers::Audio
