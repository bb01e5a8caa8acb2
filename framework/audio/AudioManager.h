// Sound effects, music and the mixer: one source per sound made at start-up, the
// sound and music volumes from the player's switches, and the music's low-pass
// that muffles it whenever play is not running.
#pragma once

#include <map>
#include <string_view>

#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioID.h"

namespace engine {
class AudioMixer;
}

namespace VX::Managers::Audio {

class AudioData;
class ScriptableAudio;

class AudioManager : public engine::Component {
  public:
    /// Decibels of a volume switched on and off; the mixer treats -80 as silence.
    static constexpr float volumeOn = 0.0f;
    static constexpr float volumeOff = -80.0f;
    /// Hz of the music's low-pass: open while playing, muffled otherwise.
    static constexpr float lowpassOpen = 5000.0f;
    static constexpr float lowpassMuffled = 100.0f;

    /// Once: a source per sound on this object, routed to the sound group (music: to the
    /// music group, looping and started). Every call: the volumes from the settings' switches
    /// and the low-pass muffled, at once; then the level events are listened to, permanently.
    void Initialize();
    /// Plays the sound's entry. Throws std::out_of_range for a sound without an entry.
    void PlayAudio(AudioID audioID);
    /// PlayAudio(testAudioID): the hook of a test button.
    void PlayTestAudio();

    /// At once, ending a running ramp of the same parameter where it stands. Decibels.
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    /// Hz.
    void SetMusicLowpass(float cutoffFreq);
    /// Ramps from the mixer's current value over `duration` seconds of real time, so it also
    /// runs while the game is paused; a running ramp of the same parameter ends where it stands.
    void SetSoundVolume(float volume, float duration);
    void SetMusicVolume(float volume, float duration);
    void SetMusicLowpass(float cutoffFreq, float duration);

    /// Muffles the music over a second; the argument is ignored.
    void MusicFreqLow();
    /// Opens the music over a second; the argument is ignored.
    void MusicFreqHigh();

    /// A level is being played: from LevelStart to the next LevelLoaded.
    bool IsStarted() const { return isStarted; }
    /// The mixer the music goes through, which holds the three parameters; may be null.
    engine::AudioMixer* MusicMixer() const { return musicMixerGroup.mixer; }

    /// Fields "scriptableAudio", "testAudioID", "soundMixerGroup" and "musicMixerGroup".
    void Describe(engine::Fields& fields) override;
    /// "PlayTestAudio", for a button.
    void DescribeActions(engine::Actions& actions) override;

  private:
    void LevelStarted();
    void LevelLoaded();
    void Paused();
    void Resumed();

    /// The mixer of the group; throws NullReferenceError when the group has none.
    static engine::AudioMixer& MixerOf(const engine::AudioMixerGroupRef& group, const char* field);
    static void SetNow(engine::Tween& running, engine::AudioMixer& mixer, std::string_view name,
                       float value);
    void Ramp(engine::Tween& running, engine::AudioMixer& mixer, std::string_view name, float value,
              float duration);

    ScriptableAudio* scriptableAudio = nullptr;
    AudioID testAudioID = AudioID::Collect;
    engine::AudioMixerGroupRef soundMixerGroup;
    engine::AudioMixerGroupRef musicMixerGroup;
    /// Entries of scriptableAudio, which outlives every scene.
    std::map<AudioID, AudioData*> soundDict;
    bool isInitlialize = false;
    engine::Tween soundTween;
    engine::Tween musicTween;
    engine::Tween musicLowpassTween;
    bool isStarted = false;
};

}  // namespace VX::Managers::Audio
