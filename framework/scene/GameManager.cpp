// Level flow: the loader scene on every level end, the priority pass and the
// start of a loaded level.
#include "framework/scene/GameManager.h"

#include "engine/core/Engine.h"
#include "framework/core/EditorGameSettings.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"

namespace VX::Managers {

using Events::EventTypes;
using Events::SimpleCallback;

void GameManager::Initialize() {
    Events::EventManager& bus = MainManager::Instance().EventManager();
    bus.Register(EventTypes::LevelRestart, SimpleCallback(this, &GameManager::LoadLevel), false);
    bus.Register(EventTypes::LevelFinish, SimpleCallback(this, &GameManager::LoadLevel), false);
    bus.Register(EventTypes::LevelLoaded, SimpleCallback(this, &GameManager::LevelLoaded), false);
}

void GameManager::LoadLevel(Events::EventArgs*) {
    GetEngine().Scenes().LoadSceneAsync("LevelLoaderScene", engine::LoadSceneMode::Additive);
}

void GameManager::LevelLoaded(Events::EventArgs* args) {
    MainManager& hub = MainManager::Instance();
    if (auto* loaded = dynamic_cast<Events::LevelLoadedArgs*>(args)) {
        if (!loaded->useManagerSceneLightSettings) {
            if (engine::Scene* scene = GetEngine().Scenes().GetScene(hub.LastLoadedScene())) {
                GetEngine().Scenes().SetActiveScene(*scene);
            }
        }
        tutorialLevelCount = loaded->tutorialLevelCount;
        totalLevelCount = loaded->totalLevelCount;
        shuffle = loaded->shuffle;
    }
    VXBehaviour::Initialize();
    if (hub.EditorGameSettings().controllerType == ControllerType::None) {
        Events::EventRunner::LevelStart();
    } else {
        hub.EventManager().Register(EventTypes::OnHoldStart,
                                    SimpleCallback(this, &GameManager::StartGame), false);
    }
}

void GameManager::StartGame(Events::EventArgs*) {
    Events::EventRunner::LevelStart();
    MainManager::Instance().EventManager().Unregister(
        EventTypes::OnHoldStart, SimpleCallback(this, &GameManager::StartGame));
}

}  // namespace VX::Managers
