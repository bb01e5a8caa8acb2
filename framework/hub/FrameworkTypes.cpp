// The names data files use for the framework's types.
#include "framework/hub/FrameworkTypes.h"

#include "engine/runtime/EngineTypes.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/HapticController.h"
#include "framework/audio/ScriptableAudio.h"
#include "framework/audio/SettingsManager.h"
#include "framework/core/AssetManager.h"
#include "framework/core/EditorGameSettings.h"
#include "framework/core/LevelPrefab.h"
#include "framework/core/MainManager.h"
#include "framework/core/ScriptableLoader.h"
#include "framework/core/ShopManager.h"
#include "framework/debugger/VXDebuggerCanvas.h"
#include "framework/debugger/VXDebuggerProgress.h"
#include "framework/incremental_idle/UpgradeButton.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "framework/incremental_idle/UpgradePanel.h"
#include "framework/input/InputManager.h"
#include "framework/input/Joystick.h"
#include "framework/input/MobileInputManager.h"
#include "framework/input/SwerveInput.h"
#include "framework/menu/MenuTypes.h"
#include "framework/persistence/CurrencyManager.h"
#include "framework/persistence/PlayerPrefsManager.h"
#include "framework/pool/PoolElement.h"
#include "framework/pool/PoolingManager.h"
#include "framework/pool/ScriptablePooling.h"
#include "framework/scene/GameManager.h"
#include "framework/scene/LevelLoader.h"
#include "framework/scene/LevelManager.h"
#include "framework/scene/SceneLoader.h"
#include "framework/scene/SceneUnloader.h"
#include "framework/services/RemoteConfigGetter.h"
#include "framework/services/SDKManager.h"
#include "framework/services/ScriptableVariable.h"
#include "framework/utility/ChaseCam.h"
#include "framework/utility/ColorController.h"
#include "framework/utility/ColorPalette.h"
#include "framework/utility/DepthTexture.h"
#include "framework/utility/FPSText.h"
#include "framework/utility/RotateAnimation.h"
#include "framework/utility/SimpleRotator.h"
#include "framework/utility/SineMoveAnimation.h"

namespace VX {

// Ties the strings that data files write to the C++ classes they stand for: the engine's types
// first, then the menu types, then the framework's own. Scene components and data assets go
// through two different registry calls, so a class has to sit in the group that matches its base.
// The strings are the contract with the data: a class can be renamed or moved to another namespace
// here as long as its string stays, while changing a string breaks the files that use it.
void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    RegisterMenuTypes(registry);
    // The event manager and the remote config manager have no entry in this list, because
    // MainManager creates both in code and data does not name them.
    registry.RegisterComponent<Managers::MainManager>("MainManager");
    registry.RegisterComponent<Managers::GameManager>("GameManager");
    registry.RegisterComponent<Managers::SDKManager>("SDKManager");
    registry.RegisterComponent<Managers::Pool::PoolingManager>("PoolingManager");
    registry.RegisterComponent<Managers::Pool::PoolElement>("PoolElement");
    registry.RegisterComponent<Managers::Audio::AudioManager>("AudioManager");
    registry.RegisterComponent<Utility::HapticController>("HapticController");
    registry.RegisterComponent<Managers::InputManager>("InputManager");
    registry.RegisterComponent<InputSystem::Joystick>("Joystick");
    registry.RegisterComponent<InputSystem::SwerveInput>("SwerveInput");
    registry.RegisterComponent<MobileInputManager>("MobileInputManager");
    // The strings drop the namespace, so classes from Managers::Scene and Utility share one flat
    // set of names here. A new class whose short name is already taken needs a qualified string.
    registry.RegisterComponent<Managers::Scene::SceneUnloader>("SceneUnloader");
    registry.RegisterComponent<Managers::Scene::LevelLoader>("LevelLoader");
    registry.RegisterComponent<Utility::SceneLoader>("SceneLoader");
    registry.RegisterComponent<RemoteConfigGetter>("RemoteConfigGetter");
    registry.RegisterComponent<ScriptableLoader>("ScriptableLoader");
    registry.RegisterComponent<LevelPrefab>("LevelPrefab");
    // Objects that carry this component also need a CanvasGroup, or its Initialize throws.
    registry.RegisterComponent<GameMechanics::IncrementalIdle::UpgradeButton>("UpgradeButton");
    // Qualified: "UpgradePanel" names the game's menu panel of the same class name.
    registry.RegisterComponent<GameMechanics::IncrementalIdle::UpgradePanel>(
        "IncrementalIdle.UpgradePanel");
    // The leading :: takes the class from the global namespace, so a class of the same name added
    // to VX later would not be picked up instead.
    registry.RegisterComponent<::ColorController>("ColorController");
    registry.RegisterComponent<Utility::ChaseCam>("ChaseCam");
    registry.RegisterComponent<::RotateAnimation>("RotateAnimation");
    registry.RegisterComponent<::SineMoveAnimation>("SineMoveAnimation");
    registry.RegisterComponent<Utility::SimpleRotator>("SimpleRotator");
    registry.RegisterComponent<Utility::FPSText>("FPSText");
    registry.RegisterComponent<::DepthTexture>("DepthTexture");
    registry.RegisterComponent<Utility::Debugger::VXDebuggerCanvas>("VXDebuggerCanvas");
    registry.RegisterComponent<::VXDebuggerProgress>("VXDebuggerProgress");

    // From here on the entries are assets. "Manager" in a name does not tell the two groups apart:
    // LevelManager and CurrencyManager are assets, GameManager and AudioManager are components.
    registry.RegisterAsset<::ColorPalette>("ColorPalette");
    registry.RegisterAsset<EditorGameSettings>("EditorGameSettings");
    registry.RegisterAsset<AssetManager>("AssetManager");
    registry.RegisterAsset<ShopManager>("ShopManager");
    registry.RegisterAsset<Managers::Currencies::CurrencyManager>("CurrencyManager");
    registry.RegisterAsset<Managers::SettingsManager>("SettingsManager");
    registry.RegisterAsset<Managers::PlayerPrefsManager>("PlayerPrefsManager");
    registry.RegisterAsset<Managers::Pool::ScriptablePooling>("ScriptablePooling");
    registry.RegisterAsset<Managers::Audio::ScriptableAudio>("ScriptableAudio");
    registry.RegisterAsset<Managers::LevelManager>("LevelManager");
    // One asset is one upgrade line, and its `name` field forms its store keys: "Income" gives
    // "Incomelvl" and "IncomePrice". Two assets with the same name would therefore share level and
    // price.
    registry.RegisterAsset<GameMechanics::IncrementalIdle::UpgradeItemData>("UpgradeItemData");
    // Each call registers a single class, so a further variable type needs a line of its own.
    registry.RegisterAsset<BoolVariable>("BoolVariable");
    registry.RegisterAsset<FloatVariable>("FloatVariable");
    registry.RegisterAsset<IntVariable>("IntVariable");
}

}  // namespace VX
