// Owns the screen's panels and switches them on the level events: the end panels
// after a failure or a win, the loading wipe over a level change, and the game
// panel again once the next level is under way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "framework/events/EventArgs.h"

class SettingsPanel;
class TutorialPanel;

namespace VX::Managers::Menu {
class GamePanel;
class LoadingPanel;
class PanelManager;
}  // namespace VX::Managers::Menu

namespace VX::Managers {

class MenuManager : public engine::Component {
  public:
    /// Initializes the panels and registers the level and loading callbacks; runs once.
    void Initialize();

    /// Each accessor throws NullReferenceError when the reference is not set.
    Menu::GamePanel& GamePanel() const;
    ::TutorialPanel& TutorialPanel() const;
    Menu::LoadingPanel& LoadingPanel() const;
    ::SettingsPanel& SettingsPanel() const;
    Menu::PanelManager& FailPanel() const;
    Menu::PanelManager& SuccessPanel() const;
    /// Initialized by the level, not here.
    Menu::PanelManager& UpgradePanel() const;

    bool YouWin() const { return youWin; }
    bool GameOver() const { return gameOver; }
    bool IsInitialized() const { return isInitialized; }
    /// From LoadSceneStart to LoadSceneFinish: the loading panel covers a level change.
    bool IsLoading() const { return loading; }

    void Describe(engine::Fields& fields) override;

  private:
    void LevelStart();
    void LevelSuccess();
    void LevelFail();
    void LevelRestart();
    void LevelFinish();
    void LoadingStart(Events::BoolArgs* args);
    void LoadingFinish();
    /// Hides the game panel's settings button and, after `delay` seconds of game time, swaps the
    /// game panel for `endPanel`.
    void ShowEndPanel(float delay, engine::Ref<Menu::PanelManager> endPanel);
    engine::Routine PostLevelRoutine();

    engine::Ref<Menu::GamePanel> gamePanel;
    engine::Ref<::TutorialPanel> tutorialPanel;
    engine::Ref<Menu::LoadingPanel> loadingPanel;
    engine::Ref<::SettingsPanel> settingsPanel;
    engine::Ref<Menu::PanelManager> failPanel;
    engine::Ref<Menu::PanelManager> successPanel;
    engine::Ref<Menu::PanelManager> upgradePanel;
    bool youWin = false;
    bool gameOver = false;
    bool isInitialized = false;
    bool loading = false;
};

}  // namespace VX::Managers
