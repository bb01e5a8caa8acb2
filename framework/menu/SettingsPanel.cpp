// The settings panel's buttons and switches.
#include "framework/menu/SettingsPanel.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Actions.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Ease.h"
#include "framework/audio/SettingsManager.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"
#include "framework/utility/TimeManager.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;

// The event is a template argument, so each use names it at compile time. The event manager is
// looked up through the hub on every call and never kept here.
template <EventTypes eventType>
void Raise(engine::Engine& engine) {
    MainManager::Instance(engine).EventManager().Raise<eventType>();
}

}  // namespace

void SettingsPanel::Describe(engine::Fields& fields) {
    PanelManager::Describe(fields);
    fields.Add("animator", animator);
    fields.Add("soundToggle", soundToggle);
    fields.Add("musicToggle", musicToggle);
    fields.Add("vibToggle", vibToggle);
}

void SettingsPanel::DescribeActions(engine::Actions& actions) {
    // These strings are the names the operations are offered under, so renaming one breaks
    // whatever binds to it by name.
    actions.Add("Open", [this] { Open(); });
    actions.Add("Exit", [this] { Exit(); });
    actions.Add("Restart", [this] { Restart(); });
    actions.Add("Privacy", [this] { Privacy(); });
    actions.Add("Rating", [this] { Rating(); });
}

void SettingsPanel::Initialize() {
    PanelManager::Initialize();
    const VX::Managers::SettingsManager& settings =
        MainManager::Instance(GetEngine()).SettingsManager();
    // Setup places the knob and keeps the callback without calling it, so loading the settings
    // writes nothing back. Each callback holds a bare `this`, so the panel must outlive any press
    // on its switches.
    VX::Required(soundToggle, *this, "soundToggle").Setup(settings.SoundFx(), [this](bool value) {
        OnSoundChange(value);
    });
    VX::Required(musicToggle, *this, "musicToggle").Setup(settings.Music(), [this](bool value) {
        OnMusicChange(value);
    });
    VX::Required(vibToggle, *this, "vibToggle").Setup(settings.VibOn(), [this](bool value) {
        OnVibrationChange(value);
    });
}

void SettingsPanel::Animate(const char* state, float timeScale) {
    // Required even under reduced motion, so an unset animator throws before the time scale is
    // touched.
    engine::AnimationPlayer& window = VX::Required(animator, *this, "animator");
    // Under reduced motion the window keeps its size and only the panel's fade shows.
    if (!GetEngine().Tweens().ReducedMotion()) {
        window.Play(state, 0, 0.0f);
    }
    // Outside the condition on purpose of pausing: with reduced motion the game still stops and
    // resumes.
    VX::Utility::TimeManager::SetTime(GetEngine(), timeScale, 0.3f, engine::Ease::OutCirc);
}

void SettingsPanel::Open() {
    // Set before the fade starts, so Escape pressed halfway through the fade already takes the
    // Exit path in SettingsShortcut.
    open = true;
    Appear(nullptr);
    Animate("Open", 0.0f);
    // Raised as the ramp begins, not when it ends: listeners run while game time may still be
    // moving.
    Raise<EventTypes::OnPause>(GetEngine());
}

void SettingsPanel::Exit() {
    open = false;
    Disappear();
    Animate("Close", 1.0f);
    // There is no check that the panel was open, so every call ramps the time scale to 1 and
    // raises OnResume.
    Raise<EventTypes::OnResume>(GetEngine());
}

void SettingsPanel::Restart() {
    Raise<EventTypes::OnRestartClick>(GetEngine());
    // False selects the restart ending of the loading wipe; true would end in LevelFinish.
    VX::Managers::Events::EventRunner::LoadSceneStart(GetEngine(), false);
    // Brings the time scale back to 1, which Open had sent to 0; without it the restarted level
    // would stay paused.
    Exit();
}

void SettingsPanel::OnSoundChange(bool value) {
    MainManager::Instance(GetEngine()).SettingsManager().SetSoundFx(value);
}

void SettingsPanel::OnMusicChange(bool value) {
    MainManager::Instance(GetEngine()).SettingsManager().SetMusic(value);
}

void SettingsPanel::OnVibrationChange(bool value) {
    MainManager::Instance(GetEngine()).SettingsManager().ChangeVib(value);
    // Reported a second time; nothing listens to it, but the raise is part of the switch.
    VX::Managers::Events::EventRunner::ChangeVibMode(GetEngine(), value);
}
