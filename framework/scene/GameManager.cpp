// Level flow: the loader scene on every level end, the priority pass and the
// start of a loaded level.
#include "framework/scene/GameManager.h"

#include "engine/platform/SocialPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/EditorGameSettings.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"
#include "framework/scene/LevelIndex.h"

namespace VX::Managers {

using Events::EventTypes;
using Events::SimpleCallback;

void GameManager::Initialize() {
    Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Register(EventTypes::LevelRestart, SimpleCallback(this, &GameManager::LoadLevel), false);
    bus.Register(EventTypes::LevelFinish, SimpleCallback(this, &GameManager::LoadLevel), false);
    bus.Register(EventTypes::LevelSuccess, SimpleCallback(this, &GameManager::LevelSuccess), false);
    bus.Register(EventTypes::LevelLoaded, SimpleCallback(this, &GameManager::LevelLoaded), false);
    engine::SocialPlatform::Initialize();
}

void GameManager::LoadLevel(Events::EventArgs*) {
    GetEngine().Scenes().LoadSceneAsync("LevelLoaderScene", engine::LoadSceneMode::Additive);
}

void GameManager::LevelLoaded(Events::EventArgs* args) {
    MainManager& hub = MainManager::Instance(GetEngine());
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
    levelStarted = false;
    VXBehaviour::Initialize(GetEngine());
    if (hub.EditorGameSettings().controllerType == ControllerType::None) {
        RaiseLevelStart();
    } else {
        // A level reloaded before its first hold is still waiting: wait once, start once.
        hub.EventManager().Unregister(EventTypes::OnHoldStart,
                                      SimpleCallback(this, &GameManager::StartGame));
        hub.EventManager().Register(EventTypes::OnHoldStart,
                                    SimpleCallback(this, &GameManager::StartGame), false);
    }
}

void GameManager::StartGame(Events::EventArgs*) {
    RaiseLevelStart();
    MainManager::Instance(GetEngine())
        .EventManager()
        .Unregister(EventTypes::OnHoldStart, SimpleCallback(this, &GameManager::StartGame));
}

void GameManager::LevelSuccess(Events::EventArgs*) {
    engine::PreferenceStore& store = GetEngine().Preferences();
    // An edited save at the top of the range stays there rather than wrapping negative.
    const int stored = Scene::StoredLevelIndex(store);
    store.SetInt(Scene::levelIndexKey, stored == INT32_MAX ? stored : stored + 1);
    const int levelId = Scene::StoredLevelIndex(store);

    auto order = Scene::LevelList::Load(store);
    if (!order) {
        order = CreateLevelList();
        order->Save(store);
    }
    if (!Scene::LevelList::StartsNextOrder(levelId, static_cast<int>(order->levels.size()),
                                           totalLevelCount)) {
        return;
    }
    const Scene::LevelList next = Scene::LevelList::NextOrder(totalLevelCount, tutorialLevelCount,
                                                              shuffle, GetEngine().GetRandom());
    next.Save(store);
}

void GameManager::RaiseLevelStart() {
    levelStarted = true;
    Events::EventRunner::LevelStart(GetEngine());
}

Scene::LevelList GameManager::CreateLevelList() const {
    return Scene::LevelList::Ordered(totalLevelCount);
}

}  // namespace VX::Managers
