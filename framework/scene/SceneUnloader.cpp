// Start-up through "EmptyScene": one asynchronous step at a time, each awaited.
#include "framework/scene/SceneUnloader.h"

#include "engine/runtime/Engine.h"
#include "engine/time/Waits.h"
#include "framework/core/MainManager.h"

namespace VX::Managers::Scene {

void SceneUnloader::OnStart() {
    StartRoutine(UnloadScenes());
}

engine::Routine SceneUnloader::UnloadScenes() {
    engine::SceneManager& scenes = GetEngine().Scenes();
    bool managerSceneExist = false;
    std::size_t z = 0;
    for (std::size_t i = 0; i < scenes.LoadedCount(); ++i) {
        const std::string& name = scenes.GetLoaded(z).GetName();
        if (name == "EmptyScene") {
            ++z;
        } else if (name == "ManagerScene") {
            ++z;
            managerSceneExist = true;
        } else {
            // The following scenes move down by one, so z stays.
            co_await scenes.UnloadSceneAsync(name);
        }
    }
    if (!managerSceneExist) {
        co_await scenes.LoadSceneAsync("ManagerScene", engine::LoadSceneMode::Additive);
    }
    // The hub initializes itself when it is created; a second run would only stop at its
    // first step with a duplicate-key error, so it is asked only if it has not run.
    MainManager& hub = MainManager::Instance(GetEngine());
    if (!hub.HasInitialized()) {
        hub.Initialize();
    }
    scenes.UnloadSceneAsync("EmptyScene");
}

}  // namespace VX::Managers::Scene
