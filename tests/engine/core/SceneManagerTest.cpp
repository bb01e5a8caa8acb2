// Scenes: loading at once and in a later frame, Single and Additive, the active scene,
// unloading (hooks, routines, handles) and moving objects between scenes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "engine/core/Ref.h"
#include "engine/time/AsyncOperation.h"
#include "engine/time/Waits.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace core_test {
namespace {

using engine::LoadSceneMode;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Registers three one-object scenes and drives them through the engine's scene manager, comparing
// the loaded names, the active scene and the hook calls that recorders log. Take() hands over the
// log and empties it, so a bare Take() drops what the setup logged and the next check sees only
// later hooks. LoadScene and UnloadScene act within the call, while the Async forms return an
// operation that a later Frame() completes. The two routines here are started on a scene's
// recorder and so end with that scene.
class SceneManagerTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        for (const char* name : {"A", "B", "C"}) {
            // The builder runs at each load, long after this loop has ended. Capturing `name` by
            // value is enough because it points to a string literal, which lives as long as the
            // program. Name and path are both registered, and either one can be passed to
            // LoadScene.
            engine.Scenes().Register(name, std::string("scenes/") + name + ".json",
                                     [this, name](Scene& scene) {
                                         ++builds[name];
                                         scene.AddRoot(Node(name, {name}));
                                     });
        }
    }
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < engine.Scenes().LoadedCount(); ++i) {
            names.push_back(engine.Scenes().GetLoaded(i).GetName());
        }
        return names;
    }
    std::string Active() {
        const Scene* active = engine.Scenes().GetActiveScene();
        // A null active scene becomes a string, so having none can be compared like a name.
        return active ? active->GetName() : "<none>";
    }

    std::map<std::string, int> builds;
};

TEST_F(SceneManagerTest, SingleReplacesEverythingAdditiveAppends) {
    engine.Scenes().LoadScene("A");
    engine.Scenes().LoadScene("scenes/B.json", LoadSceneMode::Additive);
    EXPECT_THAT(Loaded(), ElementsAre("A", "B"));
    EXPECT_EQ(Active(), "A") << "an additive load leaves the active scene";
    EXPECT_THAT(Take(), ElementsAre("A.OnCreate", "A.OnEnable", "B.OnCreate", "B.OnEnable"));

    // Single is the default mode. The old scenes are torn down first, the last loaded before the
    // first, so B goes before A, and C's hooks run only after both are gone.
    engine.Scenes().LoadScene("C");
    EXPECT_THAT(Loaded(), ElementsAre("C"));
    EXPECT_EQ(Active(), "C");
    EXPECT_THAT(Take(), ElementsAre("B.OnDisable", "B.OnDestroy", "A.OnDisable", "A.OnDestroy",
                                    "C.OnCreate", "C.OnEnable"));

    // Both forms reject an unknown name in the call itself. The async one does not hand back an
    // operation that fails later.
    EXPECT_THROW(engine.Scenes().LoadScene("Nowhere"), std::invalid_argument);
    EXPECT_THROW(engine.Scenes().LoadSceneAsync("Nowhere"), std::invalid_argument);
    EXPECT_THAT(Loaded(), ElementsAre("C")) << "an unknown name unloads nothing";
}

TEST_F(SceneManagerTest, UnloadingTheActiveSceneActivatesTheFirstLoadedOne) {
    engine.Scenes().LoadScene("A");
    engine.Scenes().LoadScene("B", LoadSceneMode::Additive);
    engine.Scenes().LoadScene("C", LoadSceneMode::Additive);
    // B is neither first nor last in the list, so the checks below tell "the first one left" apart
    // from "the previous one" and "the next one".
    engine.Scenes().SetActiveScene(*engine.Scenes().GetScene("B"));
    engine.Scenes().UnloadScene(*engine.Scenes().GetScene("B"));
    EXPECT_EQ(Active(), "A");
    engine.Scenes().UnloadScene(*engine.Scenes().GetScene("A"));
    EXPECT_EQ(Active(), "C");
    engine.Scenes().UnloadScene(*engine.Scenes().GetScene("C"));
    EXPECT_EQ(Active(), "<none>");
    // A copy made without a parent goes into the active scene. With none left there is nowhere to
    // put it, so Instantiate must throw.
    const engine::Template thing("Thing", [] { return std::make_unique<SceneObject>("Thing"); });
    EXPECT_THROW(engine.Instantiate(thing), std::logic_error);
}

// Never finishes by itself, so only stopping it from outside can bring the routine count back to
// zero. The coroutine keeps a reference to `resumes`, so the caller's int must outlive the
// routine.
engine::Routine Forever(int& resumes) {
    for (;;) {
        co_await engine::NextFrame{};
        ++resumes;
    }
}

TEST_F(SceneManagerTest, UnloadTearsDownStopsRoutinesAndEmptiesHandles) {
    Scene& a = engine.Scenes().LoadScene("A");
    Ref<SceneObject> object = *a.Find("A");
    Ref<Recorder> recorder = RecorderOf(*a.Find("A"));
    int resumes = 0;
    recorder->StartRoutine(Forever(resumes));
    // Destroy only queues the object, which is still in the scene when the unload below begins.
    // The unload then meets an object that is already waiting to be destroyed.
    engine.Destroy(*a.Find("A"));
    Take();

    engine.Scenes().UnloadScene(a);
    EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A.OnDestroy"))
        << "a pending destroy inside the scene is not torn down twice";
    EXPECT_FALSE(object);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(engine.Routines().Count(), 0u);
    // One more frame gives a leftover routine or the queued destroy a chance to act. Neither may
    // do anything now.
    Frame();
    EXPECT_EQ(resumes, 0);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(SceneManagerTest, MovedObjectOutlivesItsFirstScene) {
    engine.Scenes().LoadScene("A");
    engine.Scenes().LoadScene("B", LoadSceneMode::Additive);
    // The reference stays usable after the move: the object itself changes scene and is not
    // rebuilt, which is why the move and the later unload of A log no hooks for it.
    SceneObject& moved = *engine.Scenes().GetScene("A")->Find("A");
    engine.Scenes().MoveObjectToScene(moved, *engine.Scenes().GetScene("B"));
    EXPECT_EQ(moved.GetScene(), engine.Scenes().GetScene("B"));
    Take();
    engine.Scenes().UnloadScene(*engine.Scenes().GetScene("A"));
    EXPECT_THAT(Take(), IsEmpty());
    // Two recorders remain, the moved one from A and B's own.
    EXPECT_EQ(engine.FindAll<Recorder>(false).size(), 2u);
    SceneObject& kid = moved.AddChild(Node("Kid"));
    // Only a root can be moved. A child is refused even when the target is the scene it already
    // belongs to.
    EXPECT_THROW(engine.Scenes().MoveObjectToScene(kid, *moved.GetScene()), std::invalid_argument);
}

/// What happens in each frame around asynchronous requests.
TEST_F(SceneManagerTest, AsyncLoadHappensInTheSceneStepOfALaterFrame) {
    engine.Scenes().LoadScene("A");
    Recorder& a = RecorderOf(*engine.Scenes().GetScene("A")->Find("A"));
    std::shared_ptr<engine::AsyncOperation> fromUpdate;
    a.react = [&](std::string_view hook) {
        // The `!fromUpdate` test makes the request once. Without it each later update would ask
        // for another B.
        if (hook == "OnUpdate" && !fromUpdate) {
            fromUpdate = engine.Scenes().LoadSceneAsync("B", LoadSceneMode::Additive);
        }
    };
    Frame();
    EXPECT_FALSE(fromUpdate->IsDone());
    EXPECT_EQ(fromUpdate->Progress(), 0.0f);
    EXPECT_THAT(Loaded(), ElementsAre("A")) << "requested this frame: not yet";
    Take();

    // Requested between frames: done inside the next frame, after the updates.
    auto between = engine.Scenes().LoadSceneAsync("C", LoadSceneMode::Additive);
    EXPECT_FALSE(between->IsDone());
    // This frame completes both requests in the order they were made, B then C. A's update hooks
    // come first in the log because the scene step follows them.
    Frame();
    EXPECT_TRUE(fromUpdate->IsDone());
    EXPECT_TRUE(between->IsDone());
    EXPECT_EQ(fromUpdate->Progress(), 1.0f);
    EXPECT_THAT(Loaded(), ElementsAre("A", "B", "C"));
    EXPECT_THAT(Take(), ElementsAre("A.OnUpdate", "A.OnAfterUpdate", "B.OnCreate", "B.OnEnable",
                                    "C.OnCreate", "C.OnEnable"));

    auto unload = engine.Scenes().UnloadSceneAsync("B");
    EXPECT_THAT(Loaded(), ElementsAre("A", "B", "C"));
    Frame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_THAT(Loaded(), ElementsAre("A", "C"));
    // B is no longer loaded, so the request itself throws.
    EXPECT_THROW(engine.Scenes().UnloadSceneAsync("B"), std::invalid_argument);
}

TEST_F(SceneManagerTest, LoadRequestedByALoadedScenesHooksWaitsAnotherFrame) {
    std::shared_ptr<engine::AsyncOperation> chained;
    engine.Scenes().Register("Chain", "Chain", [&](Scene& scene) {
        Recorder& starter = scene.AddRoot(Node("Chain")).AddComponent<Recorder>(log, "chain");
        // The reaction is set inside the builder because OnEnable runs once the builder has
        // returned. Set after the load, it would miss that hook.
        starter.react = [&](std::string_view hook) {
            if (hook == "OnEnable") {
                chained = engine.Scenes().LoadSceneAsync("C", LoadSceneMode::Additive);
            }
        };
    });
    engine.Scenes().LoadSceneAsync("Chain");
    // The scene step loads Chain, whose OnEnable asks for C during that same step. The new request
    // must wait for the next frame, so a chain of loading scenes advances one link per frame and
    // cannot hold a single frame forever.
    Frame();
    EXPECT_THAT(Loaded(), ElementsAre("Chain"));
    ASSERT_TRUE(chained);
    EXPECT_FALSE(chained->IsDone());
    Frame();
    EXPECT_TRUE(chained->IsDone());
    EXPECT_THAT(Loaded(), ElementsAre("Chain", "C"));
}

// Records a line before and after awaiting the load. The scene count in the second line shows
// whether B was already in the list when the routine went on. Both references must stay valid
// until the routine ends.
engine::Routine AwaitLoad(engine::SceneManager& scenes, std::vector<std::string>& trace) {
    trace.push_back("asked");
    co_await scenes.LoadSceneAsync("B", LoadSceneMode::Additive);
    trace.push_back("resumed with " + std::to_string(scenes.LoadedCount()) + " scenes");
}

TEST_F(SceneManagerTest, RoutineAwaitingALoadResumesAfterIt) {
    engine.Scenes().LoadScene("A");
    std::vector<std::string> trace;
    // The routine belongs to A's recorder, so the load it awaits has to be Additive. A Single load
    // would unload A and stop the routine before it could resume.
    RecorderOf(*engine.Scenes().GetScene("A")->Find("A"))
        .StartRoutine(AwaitLoad(engine.Scenes(), trace));
    Frame();
    EXPECT_THAT(trace, ElementsAre("asked"));
    Frame();
    EXPECT_THAT(trace, ElementsAre("asked", "resumed with 2 scenes"));
}

TEST_F(SceneManagerTest, FailedAsyncLoadIsLoggedAndStillDone) {
    engine.Scenes().Register("Broken", "Broken", [this](Scene& scene) {
        // The object is added before the throw, so the load fails with a half-built scene that
        // must be dropped whole.
        scene.AddRoot(Node("Half", {"half"}));
        throw std::runtime_error("bad data");
    });
    engine.Scenes().LoadScene("A");
    auto operation = engine.Scenes().LoadSceneAsync("Broken", LoadSceneMode::Additive);
    Take();
    Frame();
    // A failed load counts as done too, so code waiting on the operation is not left waiting
    // forever.
    EXPECT_TRUE(operation->IsDone());
    EXPECT_THAT(Loaded(), ElementsAre("A"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "\"Broken\" failed: bad data"));
    EXPECT_THAT(Take(), ElementsAre("A.OnStart", "A.OnUpdate", "A.OnAfterUpdate"))
        << "nothing of the broken scene ran";
}

TEST_F(SceneManagerTest, APathRegisteredAgainBuildsWithTheNewBuilder) {
    engine.Scenes().Register("Twice", "scenes/Twice.json",
                             [this](Scene& scene) { scene.AddRoot(Node("Old", {"old"})); });
    // Name and path are the same as before, so this replaces the first builder instead of adding a
    // second scene.
    engine.Scenes().Register("Twice", "scenes/Twice.json",
                             [this](Scene& scene) { scene.AddRoot(Node("New", {"new"})); });
    Scene& scene = engine.Scenes().LoadScene("Twice");
    EXPECT_EQ(scene.Find("Old"), nullptr);
    EXPECT_NE(scene.Find("New"), nullptr);
}

}  // namespace
}  // namespace core_test
