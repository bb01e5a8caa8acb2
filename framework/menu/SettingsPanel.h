// The settings panel: pauses the game while open, binds the three switches to the
// player's settings and restarts the level.
#pragma once

#include "engine/core/Ref.h"
#include "framework/menu/PanelManager.h"
#include "framework/menu/VXToggle.h"

namespace engine {
class AnimationPlayer;
}

class SettingsPanel : public VX::Managers::Menu::PanelManager {
  public:
    /// Sets the switches up from the stored settings without reporting a change.
    void Initialize() override;
    /// Shows the panel, plays "Open" and ramps the time scale to 0 over 0.3 s of real time.
    void Open();
    /// Hides the panel, plays "Close" and ramps the time scale back to 1.
    void Exit();
    /// Between Open and Exit, fading included.
    bool IsOpen() const { return open; }
    /// Starts the loading sequence that ends in LevelRestart, then closes.
    void Restart();
    void OnSoundChange(bool value);
    void OnMusicChange(bool value);
    void OnVibrationChange(bool value);
    /// Button hooks that do nothing yet.
    void Privacy() {}
    void Rating() {}

    void Describe(engine::Fields& fields) override;
    void DescribeActions(engine::Actions& actions) override;

  private:
    void Animate(const char* state, float timeScale);

    engine::Ref<engine::AnimationPlayer> animator;
    engine::Ref<VXToggle> soundToggle;
    engine::Ref<VXToggle> musicToggle;
    engine::Ref<VXToggle> vibToggle;
    bool open = false;
};
