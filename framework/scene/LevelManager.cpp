// Choosing and loading the level. The stored counter and order are re-read at
// every level load: they are the single record of the player's place.
#include "framework/scene/LevelManager.h"

#include "engine/base/Log.h"
#include "engine/data/Fields.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/LevelPrefab.h"
#include "framework/core/MainManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/events/EventArgs.h"
#include "framework/events/EventManager.h"
#include "framework/scene/LevelIndex.h"
#include "framework/scene/LevelLoader.h"

namespace VX::Managers {
namespace {

// Must stay equal to the key LevelList::Load and Save use, or Initialize would test for one entry
// and read another.
constexpr const char* levelListKey = "LevelList";

engine::PreferenceStore& Store(const engine::Asset& asset) {
    return asset.GetEngine().Preferences();
}

// Callers pass loopStartIndex as tutorialLevelCount: GameManager keeps it and leaves that many
// leading levels out of every later order.
void RaiseLevelLoaded(engine::Engine& engine, int tutorialLevelCount, int totalLevelCount,
                      bool shuffle, bool sceneMode, bool useManagerSceneLightSettings) {
    Events::LevelLoadedArgs args(tutorialLevelCount, totalLevelCount, shuffle, sceneMode,
                                 useManagerSceneLightSettings);
    MainManager::Instance(engine).EventManager().Raise<Events::EventTypes::LevelLoaded>(args);
}

}  // namespace

void LevelManager::Describe(engine::Fields& fields) {
    fields.Add("levelType", levelType);
    fields.Add("levelPrefabs", levelPrefabs);
    fields.Add("prefabLevelScene", prefabLevelScene);
    fields.Add("managerScene", managerScene);
    fields.Add("scenes", scenes);
    fields.Add("useManagerSceneLightingSettings", useManagerSceneLightingSettings);
    fields.Add("isRandomAfterFinish", isRandomAfterFinish);
    fields.Add("loopStartIndex", loopStartIndex);
}

int LevelManager::LevelCount() const {
    switch (levelType) {
        case LevelTypes::Scene:
            return static_cast<int>(scenes.size());
        case LevelTypes::Prefab:
            return static_cast<int>(levelPrefabs.size());
        // None counts zero levels, so an order created for it is empty. LoadLevel still sends it
        // down the prefab path.
        case LevelTypes::None:
            break;
    }
    return 0;
}

// Settles the counter and the order before LoadLevel, which chooses from both. A missing order, an
// unreadable one and one that no longer fits the catalogue are each replaced by the plain
// ascending order.
void LevelManager::Initialize() {
    engine::PreferenceStore& store = Store(*this);
    levelId = Scene::StoredLevelIndex(store);
    if (!store.HasKey(levelListKey)) {
        engine::Log::Info("Create level List");
        CreateLevelList();
    } else if (auto stored = Scene::LevelList::Load(store)) {
        levelList = std::move(*stored);
        const int count = LevelCount();
        // A length that differs from the catalogue is normal once the first pass is over, because
        // looped orders leave out the tutorials. With 10 levels, an order of 8 is kept at counter
        // 12 but rebuilt at counter 4, where the full order should still be in use.
        if (levelType != LevelTypes::None && static_cast<int>(levelList.levels.size()) != count &&
            levelId < count) {
            CreateLevelList();
        }
    } else {
        CreateLevelList();
    }
    LoadLevel();
}

// Replaces the order both in memory and in the store, so the one stored before is lost.
void LevelManager::CreateLevelList() {
    levelList = Scene::LevelList::Ordered(LevelCount());
    levelList.Save(Store(*this));
}

void LevelManager::LoadLevel() {
    auto* loader = GetEngine().FindFirstActive<Scene::LevelLoader>();
    if (!loader) {
        throw NullReferenceError("LevelManager: no LevelLoader in the loaded scenes");
    }
    levelLoader = loader;
    if (levelType == LevelTypes::Scene) {
        LoadSceneLevel(*loader);
    } else {
        LoadPrefabLevel(*loader);
    }
    // The one-second countdown starts as soon as the load is requested. It runs on the loader,
    // while the load runs on the hub and can finish after the loader's scene has gone.
    loader->StartRoutine(loader->UnloadLevelRoutine());
}

void LevelManager::LoadSceneLevel(Scene::LevelLoader& loader) {
    MainManager& hub = MainManager::Instance(GetEngine());
    engine::SceneManager& sceneManager = GetEngine().Scenes();
    // A previous level that is already gone has nothing left to unload.
    if (!hub.LastLoadedScene().empty() && sceneManager.GetScene(hub.LastLoadedScene())) {
        sceneManager.UnloadSceneAsync(hub.LastLoadedScene());
    }
    // At counter 12 with the order 2 to 9, position 12 mod 8 is 4, which holds level 6, so
    // scenes[6] is loaded. The second remainder, by the catalogue size, keeps the index in range
    // even if the stored order names levels that no longer exist.
    const Utility::SceneReference& chosen =
        scenes.at(static_cast<std::size_t>(levelList.Choose(levelId, LevelCount())));
    // Overwritten only after the old scene's unload has been requested, since the hub's value is
    // the only record of which scene that was. The callback captures this asset, which therefore
    // has to outlive the load.
    hub.SetLastLoadedScene(chosen.ScenePath());
    loader.LoadLevel(chosen, engine::LoadSceneMode::Additive, [this] { SceneLoaded(); });
}

// Every prefab level is hosted by the same scene, so the old host is unloaded before a new one is
// requested. The level itself is chosen and created in TemplateLoaded, once the host is there.
void LevelManager::LoadPrefabLevel(Scene::LevelLoader& loader) {
    MainManager& hub = MainManager::Instance(GetEngine());
    engine::Engine& engine = GetEngine();
    // Null on the first level of a run, when there is nothing to clear away.
    if (engine::SceneObject* previous = hub.LastLoadedScenePrefab()) {
        if (engine::Scene* scene =
                engine.Scenes().GetScene(NameFromPath(prefabLevelScene.ScenePath()))) {
            engine.Scenes().UnloadScene(*scene);
        }
        // The unload may have taken the instance with its scene.
        if (hub.LastLoadedScenePrefab() == previous) {
            engine.DestroyNow(*previous);
        }
    }
    loader.LoadLevel(prefabLevelScene, engine::LoadSceneMode::Additive,
                     [this] { TemplateLoaded(); });
}

void LevelManager::SceneLoaded() {
    RaiseLevelLoaded(GetEngine(), loopStartIndex, static_cast<int>(scenes.size()),
                     isRandomAfterFinish, true, useManagerSceneLightingSettings);
}

// Runs when the host scene has loaded. Level objects still around are removed first, then the
// chosen one is created, recorded in the hub and moved into the host, and only then is LevelLoaded
// raised, so listeners find everything in place.
void LevelManager::TemplateLoaded() {
    engine::Engine& engine = GetEngine();
    for (LevelPrefab* level : engine.FindAll<LevelPrefab>(false)) {
        // Released before its object goes, while it still exists.
        level->Dispose();
        engine.DestroyNow(level->GetObject());
    }
    // Choose returns an index below the size it is given, so at() cannot go out of range here; an
    // empty order or an empty levelPrefabs makes Choose throw std::logic_error instead.
    const engine::Template* chosen = levelPrefabs.at(
        static_cast<std::size_t>(levelList.Choose(levelId, static_cast<int>(levelPrefabs.size()))));
    if (!chosen) {
        throw NullReferenceError("LevelManager: an empty entry in levelPrefabs");
    }
    engine::SceneObject& instance = engine.Instantiate(*chosen);
    MainManager& hub = MainManager::Instance(GetEngine());
    // The next LoadPrefabLevel uses this record to find and destroy the instance.
    hub.SetLastLoadedScenePrefab(&instance);
    hub.SetLastLoadedScene(prefabLevelScene.ScenePath());
    const std::string sceneName = NameFromPath(prefabLevelScene.ScenePath());
    engine::Scene* scene = engine.Scenes().GetScene(sceneName);
    if (!scene) {
        throw std::logic_error("LevelManager: the level scene \"" + sceneName + "\" is not loaded");
    }
    // Puts the instance in the host scene so that unloading that scene takes the level with it.
    engine.Scenes().MoveObjectToScene(instance, *scene);
    RaiseLevelLoaded(GetEngine(), loopStartIndex, static_cast<int>(levelPrefabs.size()),
                     isRandomAfterFinish, false, useManagerSceneLightingSettings);
}

// Gives the file name without folders or its last extension: "Levels/Stage.2.unity" becomes
// "Stage.2". The dot is looked for only after the last slash, so a dot in a folder name does no
// harm, and a bare name comes back unchanged.
std::string LevelManager::NameFromPath(std::string_view buildPath) {
    const std::size_t slash = buildPath.rfind('/');
    const std::string_view file =
        slash == std::string_view::npos ? buildPath : buildPath.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

}  // namespace VX::Managers
