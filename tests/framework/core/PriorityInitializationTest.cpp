// The priority pass over every loaded scene and the level root's controllers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/VXBehaviour.h"

namespace {

// Checks the order, repetition, logging and failure of the pass that initializes behaviours across
// loaded scenes. Recorders placed in two empty scenes append their labels to this one list as the
// pass reaches them, so the list's order is the order of initialization. The list outlives each
// test, and the fixture's constructor clears it before anything is added.
std::vector<std::string> calls;

class Recorder : public VX::VXBehaviour {
  public:
    Recorder(std::string name, int priority, bool fail = false)
        : label(std::move(name)), fail(fail) {
        priorityLevel = priority;
    }
    void OnSceneLoadComplete() override {
        // Recorded before the throw, so a failing component still shows up as reached.
        calls.push_back(label);
        if (fail) {
            throw std::runtime_error("broken " + label);
        }
    }

  private:
    std::string label;
    bool fail;
};

class PriorityInitializationTest : public ::testing::Test {
  protected:
    PriorityInitializationTest() {
        calls.clear();
        for (const char* name : {"Manager", "Level"}) {
            engine.Scenes().Register(name, name, [](engine::Scene&) {});
            engine.Scenes().LoadScene(name, engine::LoadSceneMode::Additive);
        }
    }

    // The scene must be one of the two the constructor loaded, because the result of GetScene is
    // used without a check. The active state is set before the object joins the scene, so an
    // inactive one is never active there.
    engine::SceneObject& Add(const char* scene, std::string name, int priority, bool active = true,
                             bool fail = false) {
        auto object = std::make_unique<engine::SceneObject>(name);
        object->AddComponent<Recorder>(name, priority, fail);
        object->SetActive(active);
        return engine.Scenes().GetScene(scene)->AddRoot(std::move(object));
    }

    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::LogCapture log;
};

TEST_F(PriorityInitializationTest, AscendingPriorityAcrossScenesInactiveObjectsIncluded) {
    Add("Level", "Five", 5);
    // The objects are added as 5, -1, 0 and alternate between the scenes, so neither the order of
    // adding nor going scene by scene would give the expected result.
    Add("Manager", "MinusOne", -1, false);
    Add("Level", "Zero", 0);
    VX::VXBehaviour::Initialize(engine);
    EXPECT_EQ(calls, (std::vector<std::string>{"MinusOne", "Zero", "Five"}));
    ASSERT_EQ(VX::VXBehaviour::SceneMonos(engine).size(), 3u);
    EXPECT_EQ(VX::VXBehaviour::SceneMonos(engine).front()->priorityLevel, -1);
}

TEST_F(PriorityInitializationTest, EachPassInitializesEveryComponentAgain) {
    Add("Manager", "Menu", 0);
    VX::VXBehaviour::Initialize(engine);
    VX::VXBehaviour::Initialize(engine);
    EXPECT_EQ(calls, (std::vector<std::string>{"Menu", "Menu"}));
}

TEST_F(PriorityInitializationTest, LoggingWritesOneLineBeforeEachInitialization) {
    Add("Level", "Three", 3);
    VX::VXBehaviour::setLog(engine, true);
    VX::VXBehaviour::Initialize(engine);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines().front().text;
    // rfind with position 0 can match only at the start, so this is a prefix test. The text
    // between the parenthesis and the priority is left open.
    EXPECT_EQ(line.rfind("Initializing :... Three (", 0), 0u) << line;
    EXPECT_TRUE(line.ends_with("-Priority:3")) << line;
}

TEST_F(PriorityInitializationTest, AnErrorEndsThePassAndReachesTheCaller) {
    Add("Level", "First", 0);
    Add("Level", "Broken", 1, true, true);
    Add("Level", "Never", 2);
    EXPECT_THROW(VX::VXBehaviour::Initialize(engine), std::runtime_error);
    // Broken is in the list because it records itself before throwing; the component at priority 2
    // is missing because the pass stopped at 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"First", "Broken"}));
}

}  // namespace
