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

// Restart and finish share LoadLevel; the stored level index moves on only in LevelSuccess, so a
// restart without a success leaves it unchanged.
void GameManager::Initialize() {
    Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::LevelRestart>(this, &GameManager::LoadLevel, false);
    bus.Listen<EventTypes::LevelFinish>(this, &GameManager::LoadLevel, false);
    bus.Listen<EventTypes::LevelSuccess>(this, &GameManager::LevelSuccess, false);
    bus.Listen<EventTypes::LevelLoaded>(this, &GameManager::LevelLoaded, false);
    bus.Listen<EventTypes::LoadSceneFinish>(this, &GameManager::LevelChangeFinished, false);
    engine::SocialPlatform::Initialize();
}

void GameManager::LoadLevel() {
    // A second loader beside the first would stay loaded for good.
    if (levelChanging) {
        // A flag and not a count: three requests during one change lead to a single further load.
        levelChangeWaiting = true;
        return;
    }
    // Set before the load begins and held until LoadSceneFinish reaches LevelChangeFinished; until
    // then LoadLevel only notes that a request is waiting.
    levelChanging = true;
    GetEngine().Scenes().LoadSceneAsync("LevelLoaderScene", engine::LoadSceneMode::Additive);
}

void GameManager::LevelChangeFinished() {
    // Must be cleared before LoadLevel is called below, which would otherwise just mark the
    // request as waiting again.
    levelChanging = false;
    if (levelChangeWaiting) {
        levelChangeWaiting = false;
        LoadLevel();
    }
}

// With null arguments the active scene, the level counts and the shuffle setting stay as the
// previous load left them.
void GameManager::LevelLoaded(const Events::LevelLoadedArgs* loaded) {
    MainManager& hub = MainManager::Instance(GetEngine());
    if (loaded != nullptr) {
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
    // Runs before either branch below, since without a controller LevelStart is raised
    // immediately.
    VXBehaviour::Initialize(GetEngine());
    if (hub.EditorGameSettings().controllerType == ControllerType::None) {
        RaiseLevelStart();
    } else {
        // A level reloaded before its first hold is still waiting: wait once, start once.
        hub.EventManager().Unlisten<EventTypes::OnHoldStart>(this, &GameManager::StartGame);
        hub.EventManager().Listen<EventTypes::OnHoldStart>(this, &GameManager::StartGame, false);
    }
}

void GameManager::StartGame() {
    RaiseLevelStart();
    // The listener is registered as permanent, so it has to be removed here; otherwise every later
    // hold would raise LevelStart again.
    MainManager::Instance(GetEngine())
        .EventManager()
        .Unlisten<EventTypes::OnHoldStart>(this, &GameManager::StartGame);
}

void GameManager::LevelSuccess() {
    engine::PreferenceStore& store = GetEngine().Preferences();
    // An edited save at the top of the range stays there rather than wrapping negative.
    const int stored = Scene::StoredLevelIndex(store);
    // Finishing with 4 stored writes 5, and `levelId` below is then the level to play next, not
    // the one just won.
    store.SetInt(Scene::levelIndexKey, stored == INT32_MAX ? stored : stored + 1);
    const int levelId = Scene::StoredLevelIndex(store);

    auto order = Scene::LevelList::Load(store);
    // No order is saved yet, so the plain one is built from the level count of the last
    // LevelLoaded and saved, giving later loads the same list.
    if (!order) {
        order = CreateLevelList();
        order->Save(store);
    }
    // The saved order stays in use until the new index calls for another; only then is a new one
    // drawn, with the engine's random source, and saved over it.
    if (!Scene::LevelList::StartsNextOrder(levelId, static_cast<int>(order->levels.size()),
                                           totalLevelCount)) {
        return;
    }
    const Scene::LevelList next = Scene::LevelList::NextOrder(totalLevelCount, tutorialLevelCount,
                                                              shuffle, GetEngine().GetRandom());
    next.Save(store);
}

void GameManager::RaiseLevelStart() {
    // Set before the raise, so listeners of LevelStart already see the level as started.
    levelStarted = true;
    Events::EventRunner::LevelStart(GetEngine());
}

Scene::LevelList GameManager::CreateLevelList() const {
    return Scene::LevelList::Ordered(totalLevelCount);
}

}  // namespace VX::Managers
