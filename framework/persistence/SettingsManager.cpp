// Switches stored as ints: 1 is on, anything else off.
#include "framework/persistence/SettingsManager.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventArgs.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"

namespace VX::Managers {
namespace {

engine::PreferenceStore& Store() {
    return engine::Engine::Get().Preferences();
}

/// Seconds of real time a switched volume takes to reach its new level.
constexpr float switchFade = 0.5f;

float VolumeOf(bool on) {
    return on ? Audio::AudioManager::volumeOn : Audio::AudioManager::volumeOff;
}

}  // namespace

// A missing key reads as 1, so all three switches start on; a stored 2 would read as off. Only the
// vibration state is announced here: the sound and music switches are read into their fields
// without setting a volume.
void SettingsManager::Initialize() {
    vibOn = Store().GetInt("VibrationState", 1) == 1;
    soundFx = Store().GetInt("SoundFxState", 1) == 1;
    music = Store().GetInt("MusicState", 1) == 1;
    Events::BoolArgs args(vibOn);
    MainManager::Instance().EventManager().Raise<Events::EventTypes::VibrationChange>(args);
}

// Takes effect at once in the store and the field, while the volume fades over `switchFade`. The
// store gets 1 or 0 because Initialize accepts only 1 as on.
void SettingsManager::SetSoundFx(bool value) {
    Store().SetInt("SoundFxState", value ? 1 : 0);
    soundFx = value;
    MainManager::Instance().AudioManager().SetSoundVolume(VolumeOf(soundFx), switchFade);
}

void SettingsManager::SetMusic(bool value) {
    Store().SetInt("MusicState", value ? 1 : 0);
    music = value;
    MainManager::Instance().AudioManager().SetMusicVolume(VolumeOf(music), switchFade);
}

// The field and the store are updated before the event, so a listener that reads either one sees
// the new mode.
void SettingsManager::ChangeVib(bool newVib) {
    vibOn = newVib;
    Store().SetInt("VibrationState", vibOn ? 1 : 0);
    Events::EventRunner::ChangeVibMode(vibOn);
}

}  // namespace VX::Managers
