// The hub's creation step, its start-up sequence and its manager accessors.
#include "framework/core/MainManager.h"

#include <stdexcept>

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Waits.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SettingsManager.h"
#include "framework/core/AssetManager.h"
#include "framework/core/EditorGameSettings.h"
#include "framework/core/Required.h"
#include "framework/core/ShopManager.h"
#include "framework/core/UtilityManager.h"
#include "framework/events/EventManager.h"
#include "framework/input/InputManager.h"
#include "framework/menu/CurrencyDropManager.h"
#include "framework/menu/MenuManager.h"
#include "framework/persistence/CurrencyManager.h"
#include "framework/pool/PoolingManager.h"
#include "framework/scene/GameManager.h"
#include "framework/services/RemoteConfigManager.h"
#include "framework/services/SDKManager.h"

namespace VX::Managers {

// Starts the framework and hands out its managers. Creation checks that settings exist, fixes the
// frame rate and runs Initialize, which brings the managers up in a set order and loads the first
// level last. The references come from three places: data fills the described fields, the
// constructor and Initialize create the remote config and event managers, and the menu manager is
// looked up among the active objects. Other code reaches them through the accessors, which pass
// the field through Required together with its name.
MainManager::MainManager()
    : remoteConfigManager(std::make_unique<Utility::RemoteConfigManager>()) {}

// Defined where the managers' headers are included, because a unique_ptr can only destroy a
// complete type.
MainManager::~MainManager() = default;

// menuManager is left out on purpose of the data: Initialize looks it up, and SetMenuManager can
// replace it.
void MainManager::Describe(engine::Fields& fields) {
    fields.Add("editorGameSettings", editorGameSettings);
    fields.Add("gameManager", gameManager);
    fields.Add("inputManager", inputManager);
    fields.Add("currencyManager", currencyManager);
    fields.Add("assetManager", assetManager);
    fields.Add("shopManager", shopManager);
    fields.Add("sdkManager", sdkManager);
    fields.Add("settingsManager", settingsManager);
    fields.Add("poolingManager", poolingManager);
    fields.Add("audioManager", audioManager);
    fields.Add("currencyDropManager", currencyDropManager);
}

// Without a settings asset this throws before initializeBegun is set and before any manager
// starts.
void MainManager::OnCreate() {
    // The loaded settings are not kept: the hub uses its own reference. There must be one.
    const auto settings = GetEngine().Assets().LoadAll<VX::EditorGameSettings>("Managers");
    if (settings.empty()) {
        throw std::out_of_range("no EditorGameSettings in the resource folder \"Managers\"");
    }
    // 60 frames a second leaves about 16.7 ms for a frame.
    GetEngine().SetTargetFrameRate(60);
    GetEngine().SetVSyncCount(0);
    Initialize();
}

void MainManager::Initialize() {
    // Set before the first step, so it says that start-up was entered, not that it finished; it
    // stays true if a later step throws.
    initializeBegun = true;
    AssetManager().Initialize();
    // The bus has to exist before a manager or button registers with it. Running Initialize again
    // would replace it and lose the listings held by the old one.
    eventManager = std::make_unique<Events::EventManager>();
    eventManager->Initialize();
    // This overwrites a menu manager set earlier through SetMenuManager.
    menuManager = GetEngine().FindFirstActive<Managers::MenuManager>();
    // Before the menus: the money display reads the balances in the raises that change them.
    CurrencyManager().Initialize();
    SettingsManager().Initialize();
    MenuManager().Initialize();
    SdkManager().Initialize();
    PoolingManager().Initialize();
    AudioManager().Initialize();
    GameManager().Initialize();
    // No accessor in this group covers the input manager, so the field is checked directly.
    Required(inputManager, *this, "inputManager").Initialize();
    // Last, because level code may use what was started above: an UpgradeButton, for one,
    // registers on the event bus and reads the balance of currency 0 when it initializes.
    GameManager().LoadLevel();
}

void MainManager::UnloadScene(std::string sceneName) {
    StartRoutine(UnloadRoutine(std::move(sceneName)));
}

// The name is taken by value so that the coroutine owns it across the wait; a reference could
// dangle by then. The scene is looked up only after the second has passed, and a name that finds
// no scene ends the routine quietly.
engine::Routine MainManager::UnloadRoutine(std::string sceneName) {
    co_await engine::WaitForSeconds{1.0};
    engine::SceneManager& scenes = GetEngine().Scenes();
    if (engine::Scene* scene = scenes.GetScene(sceneName)) {
        scenes.UnloadScene(*scene);
    }
}

// The return types are qualified because, inside this class, the bare name finds the accessor and
// not the manager's class.
Managers::GameManager& MainManager::GameManager() const {
    return Required(gameManager, *this, "gameManager");
}
Currencies::CurrencyManager& MainManager::CurrencyManager() const {
    return Required(currencyManager, *this, "currencyManager");
}
Managers::CurrencyDropManager& MainManager::CurrencyDropManager() const {
    return Required(currencyDropManager, *this, "currencyDropManager");
}
// Has nothing to return until Initialize has created the bus.
Events::EventManager& MainManager::EventManager() const {
    return Required(eventManager, *this, "eventManager");
}
VX::AssetManager& MainManager::AssetManager() const {
    return Required(assetManager, *this, "assetManager");
}
VX::ShopManager& MainManager::ShopManager() const {
    return Required(shopManager, *this, "shopManager");
}
Managers::SDKManager& MainManager::SdkManager() const {
    return Required(sdkManager, *this, "sdkManager");
}
Managers::SettingsManager& MainManager::SettingsManager() const {
    return Required(settingsManager, *this, "settingsManager");
}
// Usable before Initialize, as the constructor already created the object.
Utility::RemoteConfigManager& MainManager::RemoteConfigManager() const {
    return Required(remoteConfigManager, *this, "remoteConfigManager");
}
VX::EditorGameSettings& MainManager::EditorGameSettings() const {
    return Required(editorGameSettings, *this, "editorGameSettings");
}
Pool::PoolingManager& MainManager::PoolingManager() const {
    return Required(poolingManager, *this, "poolingManager");
}
Audio::AudioManager& MainManager::AudioManager() const {
    return Required(audioManager, *this, "audioManager");
}
Managers::MenuManager& MainManager::MenuManager() const {
    return Required(menuManager, *this, "menuManager");
}
// Only swaps the reference: the new menus are not initialized here, and null leaves MenuManager()
// with nothing to return.
void MainManager::SetMenuManager(Managers::MenuManager* menus) {
    menuManager = menus;
}

}  // namespace VX::Managers
