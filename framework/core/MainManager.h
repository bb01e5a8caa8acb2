// The hub: owns a reference to every manager, fixes the frame rate and starts
// the managers in a fixed order. Every part reaches a manager through it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "framework/core/MonoSingleton.h"

namespace VX {
class AssetManager;
class EditorGameSettings;
class ShopManager;
class UtilityManager;
}  // namespace VX
namespace VX::Managers::Events {
class EventManager;
}
namespace VX::Managers::Currencies {
class CurrencyManager;
}
namespace VX::Managers::Pool {
class PoolingManager;
}
namespace VX::Managers::Audio {
class AudioManager;
}
namespace VX::Managers {
class GameManager;
class InputManager;
class MenuManager;
class SDKManager;
class SettingsManager;
class CurrencyDropManager;
}  // namespace VX::Managers
namespace VX::Utility {
class RemoteConfigManager;
}

namespace VX::Managers {

class MainManager : public MonoSingleton<MainManager> {
  public:
    MainManager();
    ~MainManager() override;

    // Each accessor throws NullReferenceError when the reference is not set.
    Managers::GameManager& GameManager() const;
    Currencies::CurrencyManager& CurrencyManager() const;
    Managers::CurrencyDropManager& CurrencyDropManager() const;
    Events::EventManager& EventManager() const;
    VX::AssetManager& AssetManager() const;
    VX::ShopManager& ShopManager() const;
    Managers::SDKManager& SdkManager() const;
    Managers::SettingsManager& SettingsManager() const;
    Utility::RemoteConfigManager& RemoteConfigManager() const;
    VX::EditorGameSettings& EditorGameSettings() const;
    Pool::PoolingManager& PoolingManager() const;
    Audio::AudioManager& AudioManager() const;
    Managers::MenuManager& MenuManager() const;
    void SetMenuManager(Managers::MenuManager* menus);
    const std::string& LastLoadedScene() const { return lastLoadedScene; }
    void SetLastLoadedScene(std::string path) { lastLoadedScene = std::move(path); }
    engine::SceneObject* LastLoadedScenePrefab() const { return lastLoadedScenePrefab.Get(); }
    void SetLastLoadedScenePrefab(engine::SceneObject* prefab) { lastLoadedScenePrefab = prefab; }

    /// The creation step: settings from "Managers", 60 frames per second without vertical
    /// sync, then Initialize().
    void OnCreate() override;
    /// The start-up sequence, strictly in order; an error ends it at that step.
    void Initialize();
    /// True once an Initialize() has begun on this hub.
    bool HasInitialized() const { return initializeBegun; }
    /// Unloads the named scene one second of game time from now.
    void UnloadScene(std::string sceneName);

    void Describe(engine::Fields& fields) override;

  private:
    engine::Routine UnloadRoutine(std::string sceneName);

    VX::EditorGameSettings* editorGameSettings = nullptr;
    engine::Ref<Managers::GameManager> gameManager;
    engine::Ref<Managers::InputManager> inputManager;
    Currencies::CurrencyManager* currencyManager = nullptr;
    VX::AssetManager* assetManager = nullptr;
    VX::ShopManager* shopManager = nullptr;
    engine::Ref<Managers::SDKManager> sdkManager;
    Managers::SettingsManager* settingsManager = nullptr;
    engine::Ref<Pool::PoolingManager> poolingManager;
    engine::Ref<Audio::AudioManager> audioManager;
    engine::Ref<Managers::CurrencyDropManager> currencyDropManager;
    engine::Ref<Managers::MenuManager> menuManager;
    std::unique_ptr<Events::EventManager> eventManager;
    std::unique_ptr<VX::UtilityManager> utilityManager;
    std::unique_ptr<Utility::RemoteConfigManager> remoteConfigManager;
    std::string lastLoadedScene;
    engine::Ref<engine::SceneObject> lastLoadedScenePrefab;
    bool initializeBegun = false;
};

}  // namespace VX::Managers
