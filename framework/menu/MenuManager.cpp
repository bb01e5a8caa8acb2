// The menus' answers to the level events.
#include "framework/menu/MenuManager.h"

#include "engine/base/Log.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Waits.h"
#include "framework/core/EditorGameSettings.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/menu/GamePanel.h"
#include "framework/menu/LoadingPanel.h"
#include "framework/menu/SettingsPanel.h"
#include "framework/menu/TutorialPanel.h"
#include "framework/utility/Delayer.h"

namespace VX::Managers {

// Turns level and loading events into panel changes. Initialize readies the panels and subscribes
// to the event bus; from then on the handlers do the work. The first LevelFail or LevelSuccess to
// arrive sets its outcome flag and schedules an end panel through ShowEndPanel, while LevelRestart
// and LevelFinish both bring the game panel back through PostLevelRoutine. The outcome flags
// outlast that return and are cleared only by LevelStart, so outcomes raised between two levels
// are dropped.
void MenuManager::Describe(engine::Fields& fields) {
    fields.Add("gamePanel", gamePanel);
    fields.Add("tutorialPanel", tutorialPanel);
    fields.Add("loadingPanel", loadingPanel);
    fields.Add("settingsPanel", settingsPanel);
    fields.Add("failPanel", failPanel);
    fields.Add("successPanel", successPanel);
    fields.Add("upgradePanel", upgradePanel);
}

Menu::GamePanel& MenuManager::GamePanel() const {
    return Required(gamePanel, *this, "gamePanel");
}
::TutorialPanel& MenuManager::TutorialPanel() const {
    return Required(tutorialPanel, *this, "tutorialPanel");
}
Menu::LoadingPanel& MenuManager::LoadingPanel() const {
    return Required(loadingPanel, *this, "loadingPanel");
}
::SettingsPanel& MenuManager::SettingsPanel() const {
    return Required(settingsPanel, *this, "settingsPanel");
}
Menu::PanelManager& MenuManager::FailPanel() const {
    return Required(failPanel, *this, "failPanel");
}
Menu::PanelManager& MenuManager::SuccessPanel() const {
    return Required(successPanel, *this, "successPanel");
}
Menu::PanelManager& MenuManager::UpgradePanel() const {
    return Required(upgradePanel, *this, "upgradePanel");
}

void MenuManager::Initialize() {
    if (isInitialized) {
        return;
    }
    // The accessors throw on an unset reference, so a missing panel ends the setup here, before a
    // listener is registered and with isInitialized still false.
    GamePanel().Initialize();
    TutorialPanel().Initialize();
    SettingsPanel().Initialize();
    FailPanel().Initialize();
    SuccessPanel().Initialize();
    LoadingPanel().Initialize();

    using Events::EventTypes;
    Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::LevelStart>(this, &MenuManager::LevelStart, false);
    bus.Listen<EventTypes::LevelSuccess>(this, &MenuManager::LevelSuccess, false);
    bus.Listen<EventTypes::LevelFail>(this, &MenuManager::LevelFail, false);
    bus.Listen<EventTypes::LevelRestart>(this, &MenuManager::LevelRestart, false);
    bus.Listen<EventTypes::LevelFinish>(this, &MenuManager::LevelFinish, false);
    bus.Listen<EventTypes::LoadSceneStart>(this, &MenuManager::LoadingStart, false);
    bus.Listen<EventTypes::LoadSceneFinish>(this, &MenuManager::LoadingFinish, false);
    isInitialized = true;
}

void MenuManager::LevelStart() {
    youWin = false;
    gameOver = false;
}

void MenuManager::LevelFail() {
    engine::Log::Info("Fail");
    // The first outcome wins: a fail that follows a success, or a second fail, is logged but
    // schedules nothing. Without this test two delayed swaps could run for one level.
    if (youWin || gameOver) {
        return;
    }
    gameOver = true;
    // The field itself is passed, not the result of FailPanel(), so an unset reference does not
    // throw here but when the delay ends.
    ShowEndPanel(MainManager::Instance(GetEngine()).EditorGameSettings().failPanelAppearTime,
                 failPanel);
}

void MenuManager::LevelSuccess() {
    engine::Log::Info("Success");
    if (youWin || gameOver) {
        return;
    }
    youWin = true;
    ShowEndPanel(MainManager::Instance(GetEngine()).EditorGameSettings().successPanelAppearTime,
                 successPanel);
}

void MenuManager::ShowEndPanel(float delay, engine::Ref<Menu::PanelManager> endPanel) {
    // The button goes at once, while the game panel itself stays up until the delay ends. A game
    // panel without a settings button is accepted.
    if (engine::SceneObject* button = GamePanel().SettingsButton()) {
        button->SetActive(false);
    }
    // The delay outlives scene changes; the menus live in the manager scene, but are
    // reached through a weak handle all the same.
    Utility::Delayer::Delay(GetEngine(), delay, [menus = engine::Ref<MenuManager>(this), endPanel] {
        if (menus) {
            menus->GamePanel().Disappear();
            Required(endPanel, *menus, "the end panel").Appear(nullptr);
        }
    });
}

void MenuManager::LevelRestart() {
    StartRoutine(PostLevelRoutine());
}

void MenuManager::LevelFinish() {
    StartRoutine(PostLevelRoutine());
}

// Shared by restart and finish, so it does not know which end panel is up and dismisses both;
// PanelManager::Disappear returns at once for an inactive one. The wait counts real seconds, so it
// also ends while the time scale is 0.
engine::Routine MenuManager::PostLevelRoutine() {
    co_await engine::WaitForRealSeconds{0.5};
    FailPanel().Disappear();
    SuccessPanel().Disappear();
    GamePanel().Appear(nullptr);
}

void MenuManager::LoadingStart(Events::BoolArgs* args) {
    loading = true;
    LoadingPanel().Appear(args);
}

void MenuManager::LoadingFinish() {
    // Cleared before the panel is told to go, so SettingsShortcut accepts Escape again without
    // waiting for the panel to vanish.
    loading = false;
    LoadingPanel().Disappear();
}

}  // namespace VX::Managers
