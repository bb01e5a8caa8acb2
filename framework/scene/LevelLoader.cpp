// The level loader's two routines: the level load (kept by the hub so that it
// outlives this scene) and the timed removal of the loader scene.
#include "framework/scene/LevelLoader.h"

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Waits.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventRunner.h"
#include "framework/scene/LevelManager.h"

namespace VX::Managers::Scene {

void LevelLoader::Describe(engine::Fields& fields) {
    fields.Add("levelManager", levelManager);
}

void LevelLoader::OnCreate() {
    // The whole load starts from here: LevelManager::Initialize looks this component up again with
    // FindFirstActive and calls its LoadLevel, so it must already be findable while OnCreate runs.
    Required(levelManager, *this, "levelManager").Initialize();
}

void LevelLoader::LoadLevel(const Utility::SceneReference& levelScene, engine::LoadSceneMode mode,
                            std::function<void()> callback) {
    MainManager::Instance(GetEngine())
        .StartRoutine(
            LoadLevelRoutine(GetEngine(), levelScene.ScenePath(), mode, std::move(callback)));
}

// The path and callback are taken by value because the coroutine outlives the call that started
// it; references to the caller's arguments could dangle after the first wait.
engine::Routine LevelLoader::LoadLevelRoutine(engine::Engine& engine, std::string scenePath,
                                              engine::LoadSceneMode mode,
                                              std::function<void()> callback) {
    const auto operation = engine.Scenes().LoadSceneAsync(scenePath, mode);
    // Checked once a frame; a load that is already done goes straight to the callback, which may
    // be empty.
    while (!operation->IsDone()) {
        co_await engine::NextFrame{};
    }
    if (callback) {
        callback();
    }
}

void LevelLoader::UnloadLevel() {
    StartRoutine(UnloadLevelRoutine());
}

engine::Routine LevelLoader::UnloadLevelRoutine() {
    co_await engine::WaitForSeconds{1.0};
    GetEngine().Scenes().UnloadSceneAsync("LevelLoaderScene");
    // Raised without waiting for the unload or for the level's own load, so it does not prove that
    // either has finished.
    Events::EventRunner::LoadSceneFinish(GetEngine());
}

}  // namespace VX::Managers::Scene
