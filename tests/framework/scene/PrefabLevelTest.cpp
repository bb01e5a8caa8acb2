// A catalogue of level templates placed into one shared scene: each load brings
// the scene back with a fresh instance of the chosen template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "framework/core/LevelPrefab.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventRunner.h"
#include "tests/support/ScratchFolder.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::EventRunner;

/// Made before the fixture's engine reads from it.
struct PrefabScratch {
    test_support::ScratchFolder scratch{"prefab-levels"};
};

class PrefabLevelTest : private PrefabScratch, public FrameworkFixture {
  protected:
    PrefabLevelTest() : FrameworkFixture(WithTemplateLevels(scratch)) {}

    /// The framework tests' data, with a catalogue of two level templates placed into the club
    /// scene.
    static std::filesystem::path WithTemplateLevels(const test_support::ScratchFolder& folder) {
        const std::filesystem::path data = folder / "data";
        std::filesystem::copy(DANCECLUB_FRAMEWORK_TEST_DATA_DIR, data,
                              std::filesystem::copy_options::recursive);
        for (const char* name : {"LevelA", "LevelB"}) {
            std::ofstream(data / "templates" / (std::string(name) + ".json"))
                << R"({"name": ")" << name << R"(", "components": [{"type": "LevelPrefab"}]})";
        }
        std::ofstream(data / "assets" / "LevelManager.json") << R"({
            "type": "LevelManager", "levelType": "Prefab",
            "levelPrefabs": [{"$template": "LevelA"}, {"$template": "LevelB"}],
            "prefabLevelScene": {"scenePath": "scenes/Levels/Club.json"}
        })";
        return data;
    }

    /// The names of the level instances in the loaded scenes.
    std::vector<std::string> Levels() {
        std::vector<std::string> names;
        for (VX::LevelPrefab* level : engine.FindAll<VX::LevelPrefab>(true)) {
            names.push_back(level->GetObject().GetName());
        }
        return names;
    }
};

TEST_F(PrefabLevelTest, EachLoadPlacesAFreshInstanceOfTheChosenTemplate) {
    Boot();
    Steps(80);
    EXPECT_EQ(Levels(), std::vector<std::string>{"LevelA"});
    engine::SceneObject* first = MainManager::Instance(engine).LastLoadedScenePrefab();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetScene()->GetName(), "Club");
    EXPECT_EQ(engine.Scenes().GetActiveScene()->GetName(), "Club");
    const engine::Ref<engine::SceneObject> firstInstance = first;

    EventRunner::LevelRestart(engine);
    Steps(80);
    EXPECT_FALSE(firstInstance) << "the previous instance is destroyed";
    EXPECT_EQ(Levels(), std::vector<std::string>{"LevelA"}) << "the same level again";

    EventRunner::LevelSuccess(engine);
    EventRunner::LevelFinish(engine);
    Steps(80);
    EXPECT_EQ(Levels(), std::vector<std::string>{"LevelB"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
