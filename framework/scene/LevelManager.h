// The level catalogue: reads the stored counter "Level" and order "LevelList",
// chooses the level and has the level loader bring it in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/Asset.h"
#include "framework/scene/LevelList.h"
#include "framework/scene/LevelTypes.h"
#include "framework/scene/SceneReference.h"

namespace VX::Managers::Scene {
class LevelLoader;
}

namespace VX::Managers {

class LevelManager : public engine::Asset {
  public:
    int LevelId() const { return levelId; }
    LevelTypes LevelType() const { return levelType; }

    /// Reads the counter and the order, repairs the order where needed, then LoadLevel().
    void Initialize();
    /// The full catalogue in order, stored under "LevelList".
    void CreateLevelList();
    /// Unloads the previous level and starts loading the chosen one.
    void LoadLevel();
    /// "folder/folder/Name.extension" gives "Name".
    static std::string NameFromPath(std::string_view buildPath);

    void Describe(engine::Fields& fields) override;

  private:
    /// Scenes or templates, by the level type; 0 for None.
    int LevelCount() const;
    void LoadSceneLevel(Scene::LevelLoader& loader);
    void LoadPrefabLevel(Scene::LevelLoader& loader);
    void SceneLoaded();
    void TemplateLoaded();

    LevelTypes levelType = LevelTypes::None;
    std::vector<const engine::Template*> levelPrefabs;
    Utility::SceneReference prefabLevelScene;
    Utility::SceneReference managerScene;
    std::vector<Utility::SceneReference> scenes;
    bool useManagerSceneLightingSettings = false;
    bool isRandomAfterFinish = false;
    int loopStartIndex = 0;
    int levelId = 0;
    Scene::LevelList levelList;
    engine::Ref<Scene::LevelLoader> levelLoader;
};

}  // namespace VX::Managers
