// The component of "LevelLoaderScene": wakes the level catalogue, loads the
// level and, a second later, removes its own scene and opens the loading wipe.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Routine.h"
#include "framework/scene/SceneReference.h"

namespace VX::Managers {
class LevelManager;
}

namespace VX::Managers::Scene {

class LevelLoader : public engine::Component {
  public:
    void OnCreate() override;

    /// Loads the scene and then runs `callback`. The load is run by the hub, not by this
    /// component: this component's scene goes a second after the load begins, and a slower
    /// load must still finish and report.
    void LoadLevel(const Utility::SceneReference& levelScene, engine::LoadSceneMode mode,
                   std::function<void()> callback);
    /// Loads the scene on `engine`, which outlives the routine, then runs the callback.
    static engine::Routine LoadLevelRoutine(engine::Engine& engine, std::string scenePath,
                                            engine::LoadSceneMode mode,
                                            std::function<void()> callback);
    void UnloadLevel();
    /// One second of game time, then "LevelLoaderScene" goes and LoadSceneFinish is raised.
    engine::Routine UnloadLevelRoutine();

    void Describe(engine::Fields& fields) override;

  private:
    LevelManager* levelManager = nullptr;
};

}  // namespace VX::Managers::Scene
