// The level flow's manager: reloads the level-loader scene when a level ends or
// restarts, and starts a level once it is loaded.
#pragma once

#include "engine/core/Ref.h"
#include "framework/core/VXBehaviour.h"
#include "framework/events/EventArgs.h"
#include "framework/scene/LevelList.h"

namespace VX::Managers {

class GameManager : public engine::Component {
  public:
    /// The level root that is running; set by the level itself when it initializes.
    engine::Ref<VXBehaviour> ActiveLevel;
    int tutorialLevelCount = 0;
    int totalLevelCount = 0;
    bool shuffle = false;

    /// Registers the level-flow callbacks, permanently, then starts the social platform.
    void Initialize();
    /// Loads "LevelLoaderScene" additively. Asked again while a level change runs (until the
    /// loader raises LoadSceneFinish), it loads once more after that one, never two at a time.
    void LoadLevel();
    void LevelLoaded(const Events::LevelLoadedArgs* loaded);
    /// Raises LevelStart, then stops listening for the first hold.
    void StartGame();
    /// Advances the stored counter "Level"; at the end of a pass through the order, stores
    /// the next order "LevelList".
    void LevelSuccess();
    /// 0, 1, ..., totalLevelCount - 1.
    Scene::LevelList CreateLevelList() const;
    /// LevelStart has been raised for the level loaded last.
    bool HasLevelStarted() const { return levelStarted; }

  private:
    void RaiseLevelStart();
    void LevelChangeFinished();

    bool levelStarted = false;
    bool levelChanging = false;
    bool levelChangeWaiting = false;
};

}  // namespace VX::Managers
