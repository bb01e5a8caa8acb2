// Switches stored as ints: 1 is on, anything else off.
#include "framework/audio/SettingsManager.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventArgs.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"

namespace VX::Managers {
namespace {

// Keeps three on/off switches in step across the preference store, this asset's fields and the
// systems that react to them. Initialize fills the fields from the store and announces only
// vibration; it leaves the volumes alone. The sound and music setters store first, then ask the
// audio manager, reached through the hub, for a volume ramp. Vibration changes go out as an event
// instead.
engine::PreferenceStore& Store(const engine::Asset& asset) {
    return asset.GetEngine().Preferences();
}

/// Seconds of real time a switched volume takes to reach its new level.
constexpr float switchFade = 0.5f;

float VolumeOf(bool on) {
    return on ? Audio::AudioManager::volumeOn : Audio::AudioManager::volumeOff;
}

}  // namespace

void SettingsManager::Initialize() {
    // The fallback of 1 makes a switch that was never stored start on; a stored 0 or 2 reads as
    // off.
    vibOn = Store(*this).GetInt("VibrationState", 1) == 1;
    soundFx = Store(*this).GetInt("SoundFxState", 1) == 1;
    music = Store(*this).GetInt("MusicState", 1) == 1;
    Events::BoolArgs args(vibOn);
    MainManager::Instance(GetEngine())
        .EventManager()
        .Raise<Events::EventTypes::VibrationChange>(args);
}

void SettingsManager::SetSoundFx(bool value) {
    Store(*this).SetInt("SoundFxState", value ? 1 : 0);
    soundFx = value;
    // The hub's accessor throws when it has no audio manager, and by then the new switch is
    // already stored and set.
    MainManager::Instance(GetEngine()).AudioManager().SetSoundVolume(VolumeOf(soundFx), switchFade);
}

void SettingsManager::SetMusic(bool value) {
    Store(*this).SetInt("MusicState", value ? 1 : 0);
    music = value;
    MainManager::Instance(GetEngine()).AudioManager().SetMusicVolume(VolumeOf(music), switchFade);
}

void SettingsManager::ChangeVib(bool newVib) {
    vibOn = newVib;
    Store(*this).SetInt("VibrationState", vibOn ? 1 : 0);
    Events::EventRunner::ChangeVibMode(GetEngine(), vibOn);
}

}  // namespace VX::Managers
