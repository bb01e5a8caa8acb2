// The mixer parameters are set through the exposed names only, so the mixer's layout
// stays the data's business.
#include "framework/audio/AudioManager.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Actions.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/audio/AudioData.h"
#include "framework/audio/ScriptableAudio.h"
#include "framework/audio/SettingsManager.h"
#include "framework/core/MainManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"

namespace VX::Managers::Audio {
namespace {

// Turns sound ids, the player's switches and level events into source playback and mixer
// parameters. Initialize builds the map from id to table entry that PlayAudio reads, so it has to
// run before a sound is played. The event handlers move the low-pass through the timed setter,
// which ends in Ramp, while the setters without a duration end in SetNow. Each parameter has one
// tween handle, killed before a new write, so two ramps never compete for it. The isStarted flag
// decides whether pause and resume move the filter.
constexpr std::string_view soundVolume = "SoundVolume";
constexpr std::string_view musicVolume = "MusicVolume";
constexpr std::string_view musicLowpass = "MusicLowpass";
/// Seconds of every low-pass ramp.
constexpr float lowpassRamp = 1.0f;

}  // namespace

using Events::EventTypes;

void AudioManager::DescribeActions(engine::Actions& actions) {
    actions.Add("PlayTestAudio", [this] { PlayTestAudio(); });
}

void AudioManager::Describe(engine::Fields& fields) {
    fields.Add("scriptableAudio", scriptableAudio);
    fields.Add("testAudioID", testAudioID);
    fields.Add("soundMixerGroup", soundMixerGroup);
    fields.Add("musicMixerGroup", musicMixerGroup);
}

void AudioManager::Initialize() {
    // Only source creation is guarded, since a second pass would add another source per sound. The
    // volumes and the low-pass below are applied again on every call.
    if (!isInitlialize) {
        isInitlialize = true;
        ScriptableAudio& table = Required(scriptableAudio, *this, "scriptableAudio");
        // The counter is both table index and id: 2 is Throw and takes audioData[2]. A table of
        // three entries throws at 3, and entries past the last id are ignored.
        for (std::size_t value = 0; value < AudioIDCount; ++value) {
            if (value >= table.audioData.size()) {
                throw std::out_of_range("AudioManager: \"" + table.GetName() +
                                        "\" has no entry for sound " + std::to_string(value));
            }
            AudioData& entry = table.audioData[value];
            // The map keeps the entry's address, so audioData must leave its elements in place
            // from here on.
            soundDict[static_cast<AudioID>(value)] = &entry;
            engine::AudioSource& source = GetObject().AddComponent<engine::AudioSource>();
            entry.Initialize(source);
            const engine::AudioMixerGroupRef& route =
                entry.isMusic ? musicMixerGroup : soundMixerGroup;
            source.SetOutput(route.mixer, route.group);
            // Loop and clip are set before Play, which takes no arguments. Effects get no clip
            // here because PlaySound plays the entry's own.
            if (entry.isMusic) {
                source.loop = true;
                source.clip = entry.clip;
                source.Play();
            }
        }
    }
    const SettingsManager& settings = MainManager::Instance(GetEngine()).SettingsManager();
    SetSoundVolume(settings.SoundFx() ? volumeOn : volumeOff);
    SetMusicVolume(settings.Music() ? volumeOn : volumeOff);
    SetMusicLowpass(lowpassMuffled);

    Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::LevelStart>(this, &AudioManager::LevelStarted, false);
    // Fail, success and restart muffle the music but leave isStarted true until LevelLoaded clears
    // it.
    bus.Listen<EventTypes::LevelFail>(this, &AudioManager::MusicFreqLow, false);
    bus.Listen<EventTypes::LevelSuccess>(this, &AudioManager::MusicFreqLow, false);
    bus.Listen<EventTypes::OnRestartClick>(this, &AudioManager::MusicFreqLow, false);
    bus.Listen<EventTypes::LevelLoaded>(this, &AudioManager::LevelLoaded, false);
    bus.Listen<EventTypes::OnPause>(this, &AudioManager::Paused, false);
    bus.Listen<EventTypes::OnResume>(this, &AudioManager::Resumed, false);
}

void AudioManager::PlayAudio(AudioID audioID) {
    // A lookup with operator[] would insert a null entry for an unknown id, and the call below
    // would dereference it.
    const auto entry = soundDict.find(audioID);
    if (entry == soundDict.end()) {
        throw std::out_of_range("AudioManager: no entry for sound " +
                                std::string(engine::EnumName(audioID)));
    }
    entry->second->PlaySound();
}

void AudioManager::PlayTestAudio() {
    PlayAudio(testAudioID);
}

void AudioManager::SetSoundVolume(float volume) {
    // MixerOf runs while the arguments are evaluated, so a group without a mixer throws before a
    // running ramp is killed.
    SetNow(soundTween, MixerOf(soundMixerGroup, "soundMixerGroup"), soundVolume, volume);
}

void AudioManager::SetMusicVolume(float volume) {
    SetNow(musicTween, MixerOf(musicMixerGroup, "musicMixerGroup"), musicVolume, volume);
}

void AudioManager::SetMusicLowpass(float cutoffFreq) {
    SetNow(musicLowpassTween, MixerOf(musicMixerGroup, "musicMixerGroup"), musicLowpass,
           cutoffFreq);
}

void AudioManager::SetSoundVolume(float volume, float duration) {
    Ramp(soundTween, MixerOf(soundMixerGroup, "soundMixerGroup"), soundVolume, volume, duration);
}

void AudioManager::SetMusicVolume(float volume, float duration) {
    Ramp(musicTween, MixerOf(musicMixerGroup, "musicMixerGroup"), musicVolume, volume, duration);
}

void AudioManager::SetMusicLowpass(float cutoffFreq, float duration) {
    Ramp(musicLowpassTween, MixerOf(musicMixerGroup, "musicMixerGroup"), musicLowpass, cutoffFreq,
         duration);
}

void AudioManager::MusicFreqLow() {
    SetMusicLowpass(lowpassMuffled, lowpassRamp);
}

void AudioManager::MusicFreqHigh() {
    SetMusicLowpass(lowpassOpen, lowpassRamp);
}

void AudioManager::LevelStarted() {
    SetMusicLowpass(lowpassOpen, lowpassRamp);
    isStarted = true;
}

void AudioManager::LevelLoaded() {
    isStarted = false;
    // A restart from the settings panel resumes play on its way out, which opens the filter
    // again; the new level stays muffled until it starts.
    SetMusicLowpass(lowpassMuffled, lowpassRamp);
}

void AudioManager::Paused() {
    // Before a level starts the filter is already muffled, so there is nothing to lower.
    if (isStarted) {
        SetMusicLowpass(lowpassMuffled, lowpassRamp);
    }
}

void AudioManager::Resumed() {
    if (isStarted) {
        SetMusicLowpass(lowpassOpen, lowpassRamp);
    }
}

engine::AudioMixer& AudioManager::MixerOf(const engine::AudioMixerGroupRef& group,
                                          const char* field) {
    if (!group.mixer) {
        throw NullReferenceError(std::string("AudioManager: ") + field + " has no mixer");
    }
    return *group.mixer;
}

void AudioManager::SetNow(engine::Tween& running, engine::AudioMixer& mixer, std::string_view name,
                          float value) {
    // Killed first, or the ramp's next update would overwrite the value set here.
    running.Kill();
    mixer.SetFloat(name, value);
}

// The setter keeps name as a view, so its text must outlive the tween, as the constants above do.
void AudioManager::Ramp(engine::Tween& running, engine::AudioMixer& mixer, std::string_view name,
                        float value, float duration) {
    // Killed before the read, so the new ramp starts where the old one stopped. Resuming when the
    // cutoff has fallen to 2000 Hz ramps from 2000 to 5000 over a full second.
    running.Kill();
    // A parameter the mixer does not expose ramps from 0, writing nowhere.
    float from = 0.0f;
    mixer.GetFloat(name, from);
    // The mixer is an asset and outlives every tween.
    running = GetEngine()
                  .Tweens()
                  .To<float>([from] { return from; },
                             [&mixer, name](float current) { mixer.SetFloat(name, current); },
                             value, duration)
                  .SetUpdate(true);
}

}  // namespace VX::Managers::Audio
