// The plain scene loader: the stored counter picks one of its scenes, which
// replaces every loaded scene.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/scene/SceneLoader.h"

namespace {

// Steps a loader for one frame in an otherwise empty scene and checks which scenes remain. A case
// stores its counter first, because the loader acts during that frame. The start scene is then
// loaded and stepped, and the loaded scenes' names are compared with the expected text.
struct Case {
    std::optional<int> level;
    const char* loaded;
};

class SceneLoaderTest : public testing::TestWithParam<Case> {
  protected:
    // Echoing is a static setting, so TearDown turns it back on for the tests that follow.
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    /// Starts a scene holding a loader of `names`, and runs its first frame.
    void StartWith(std::vector<std::string> names) {
        for (const char* name : {"A", "B", "C"}) {
            engine.Scenes().Register(name, std::string("scenes/") + name + ".json",
                                     [](engine::Scene&) {});
        }
        engine.Scenes().Register("Start", "scenes/Start.json", [names](engine::Scene& scene) {
            auto object = std::make_unique<engine::SceneObject>("Loader");
            object->AddComponent<VX::Utility::SceneLoader>().sceneNames = names;
            scene.AddRoot(std::move(object));
        });
        engine.Scenes().LoadScene("Start");
        engine.Step(1.0 / 60);
    }

    // Joins the names without a separator, so a start scene left beside A would show up in the
    // comparison.
    std::string Loaded() {
        std::string names;
        for (std::size_t i = 0; i < engine.Scenes().LoadedCount(); ++i) {
            names += engine.Scenes().GetLoaded(i).GetName();
        }
        return names;
    }

    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::LogCapture log;
};

TEST_P(SceneLoaderTest, TheStoredCounterPicksTheSceneThatReplacesTheRest) {
    if (GetParam().level) {
        engine.Preferences().SetInt("Level", *GetParam().level);
    }
    StartWith({"A", "B", "C"});
    EXPECT_EQ(Loaded(), GetParam().loaded);
}

// With three names the counter wraps both ways: 4 - 3 = 1 picks B and -1 + 3 = 2 picks C. A
// missing counter acts as 0.
INSTANTIATE_TEST_SUITE_P(Cases, SceneLoaderTest,
                         testing::Values(Case{std::nullopt, "A"}, Case{4, "B"}, Case{2, "C"},
                                         Case{-1, "C"}));

// A TEST_F on this fixture has no parameter, so GetParam must not be called here.
TEST_F(SceneLoaderTest, AnEmptyListLoadsNothingAndSaysWhy) {
    StartWith({});
    EXPECT_EQ(Loaded(), "Start");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sceneNames is empty"));
}

}  // namespace
