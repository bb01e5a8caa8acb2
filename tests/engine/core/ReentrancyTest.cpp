// Hooks that change the hierarchy while the engine walks it: adding, moving, destroying
// and deactivating objects, and loading or unloading scenes, from inside activation,
// deactivation, teardown, quitting and the frame's passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace core_test {
namespace {

using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Gives each test a second scene to switch to, and a scene S in which component a performs one
// chosen change to the hierarchy from inside one chosen hook.
class ReentrancyTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine.Scenes().Register("Other", "Other",
                                 [this](Scene& scene) { scene.AddRoot(Node("Other", {"o"})); });
    }

    /// Root { A[a, a2] { Under[u] }, B[b], C[c] }, Next[n]; `hook` of component a runs
    /// `action` once.
    void Build(Scene& scene, std::string hook, std::function<void()> action) {
        auto root = Node("Root");
        SceneObject& a = root->AddChild(Node("A", {"a", "a2"}));
        a.AddChild(Node("Under", {"u"}));
        root->AddChild(Node("B", {"b"}));
        root->AddChild(Node("C", {"c"}));
        // Held through a shared pointer because Recorder runs a copy of its reaction. Clearing a
        // function stored in that copy would leave the original armed; here the copies share one
        // action, so it is spent for all of them.
        auto fire = std::make_shared<std::function<void()>>(std::move(action));
        RecorderOf(a).react = [hook = std::move(hook), fire](std::string_view now) {
            if (now == hook && *fire) {
                // Emptied before the call, not after it: the action may bring the same hook round
                // again, and it may destroy the component that holds the reaction. The local keeps
                // the function alive until it returns.
                auto once = std::exchange(*fire, nullptr);
                once();
            }
        };
        scene.AddRoot(std::move(root));
        scene.AddRoot(Node("Next", {"n"}));
    }
    void LoadWith(std::string hook, std::function<void()> action) {
        Load("S", [this, hook = std::move(hook), action = std::move(action)](Scene& scene) {
            // Hands copies to Build, so the captured action stays unspent and another run of this
            // builder would arm the hook again.
            Build(scene, hook, action);
        });
    }

  public:
    // The case table's actions reach into the fixture.
    using CoreTest::engine;
    using CoreTest::log;
    using CoreTest::Node;

    // Looks S up by name instead of taking the active scene, and the cases call it from a.OnEnable
    // while S is still being loaded.
    SceneObject& Find(std::string_view path) {
        SceneObject* found = engine.Scenes().GetScene("S")->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

struct ActivationCase {
    // Becomes the last part of the test's name, so it has to be unique and made of ASCII letters
    // and digits.
    const char* name;
    /// Runs inside a.OnEnable while the scene is being brought to life.
    std::function<void(ReentrancyTest&)> action;
    // The complete log of the load in exact order, so a hook that is missing, repeated or out of
    // place fails the case.
    std::vector<std::string> expected;
};

class ActivationReentrancyTest : public ReentrancyTest,
                                 public ::testing::WithParamInterface<ActivationCase> {};

// The action runs while a is awake but a2, Under, B, C and Next are not. The walk must then skip
// what was destroyed, deactivated or woken in the meantime and still reach the rest.
TEST_P(ActivationReentrancyTest, EveryOtherObjectWakesExactlyOnce) {
    LoadWith("OnEnable", [this] { GetParam().action(*this); });
    EXPECT_THAT(Take(), ElementsAreArray(GetParam().expected));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    Frame();
    for (Recorder* live : engine.FindAll<Recorder>(false)) {
        EXPECT_TRUE(live->IsActiveAndEnabled());
    }
}

// What is destroyed before its turn gets no hook at all: b is absent after DestroyNow and also
// after the deferred Destroy. When A itself goes, only a is disabled and destroyed, as a2 and u
// never woke. B moved under Next wakes at once, ahead of a2, although Next wakes last.
INSTANTIATE_TEST_SUITE_P(
    Hooks, ActivationReentrancyTest,
    ::testing::Values(
        ActivationCase{"DestroyNowOfTheNextSibling",
                       [](ReentrancyTest& t) { t.engine.DestroyNow(t.Find("Root/B")); },
                       {"a.OnCreate", "a.OnEnable", "a2.OnCreate", "a2.OnEnable", "u.OnCreate",
                        "u.OnEnable", "c.OnCreate", "c.OnEnable", "n.OnCreate", "n.OnEnable"}},
        ActivationCase{"DestroyOfTheNextSibling",
                       [](ReentrancyTest& t) { t.engine.Destroy(t.Find("Root/B")); },
                       {"a.OnCreate", "a.OnEnable", "a2.OnCreate", "a2.OnEnable", "u.OnCreate",
                        "u.OnEnable", "c.OnCreate", "c.OnEnable", "n.OnCreate", "n.OnEnable"}},
        ActivationCase{"DestroyNowOfItsOwnObject",
                       [](ReentrancyTest& t) { t.engine.DestroyNow(t.Find("Root/A")); },
                       {"a.OnCreate", "a.OnEnable", "a.OnDisable", "a.OnDestroy", "b.OnCreate",
                        "b.OnEnable", "c.OnCreate", "c.OnEnable", "n.OnCreate", "n.OnEnable"}},
        ActivationCase{"DeactivatingItsOwnObject",
                       [](ReentrancyTest& t) { t.Find("Root/A").SetActive(false); },
                       {"a.OnCreate", "a.OnEnable", "a.OnDisable", "b.OnCreate", "b.OnEnable",
                        "c.OnCreate", "c.OnEnable", "n.OnCreate", "n.OnEnable"}},
        ActivationCase{"MovingItsOwnObjectToTheRoots",
                       [](ReentrancyTest& t) { t.Find("Root/A").SetParent(nullptr); },
                       {"a.OnCreate", "a.OnEnable", "a.OnParentChanged", "a2.OnCreate",
                        "a2.OnEnable", "u.OnCreate", "u.OnEnable", "b.OnCreate", "b.OnEnable",
                        "c.OnCreate", "c.OnEnable", "n.OnCreate", "n.OnEnable"}},
        ActivationCase{
            "MovingTheNextSiblingAway",
            [](ReentrancyTest& t) { t.Find("Root/B").SetParent(&t.Find("Next")); },
            {"a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable", "a2.OnCreate", "a2.OnEnable",
             "u.OnCreate", "u.OnEnable", "c.OnCreate", "c.OnEnable", "n.OnCreate", "n.OnEnable"}},
        ActivationCase{
            "AddingAChild",
            [](ReentrancyTest& t) {
                // Root is already live, so d and then late wake inside a.OnEnable, before a2. The
                // walk must not wake them a second time when it goes on through Root's children.
                t.Find("Root").AddChild(t.Node("D", {"d"}));
                t.Find("Root").AddComponent<Recorder>(t.log, "late");
            },
            {"a.OnCreate", "a.OnEnable", "d.OnCreate", "d.OnEnable", "late.OnCreate",
             "late.OnEnable", "a2.OnCreate", "a2.OnEnable", "u.OnCreate", "u.OnEnable",
             "b.OnCreate", "b.OnEnable", "c.OnCreate", "c.OnEnable", "n.OnCreate", "n.OnEnable"}},
        ActivationCase{"LoadingAnotherSceneInItsPlace",
                       [](ReentrancyTest& t) { t.engine.Scenes().LoadScene("Other"); },
                       {"a.OnCreate", "a.OnEnable", "a.OnDisable", "a.OnDestroy", "o.OnCreate",
                        "o.OnEnable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReentrancyTest, DeactivationReachesEverySiblingWhenOneIsDestroyedOnTheWay) {
    SceneObject* a = nullptr;
    // Captured by reference because the object exists only once the scene is loaded; the pointer
    // is filled in below, before any OnDisable can run.
    LoadWith("OnDisable", [&] { engine.DestroyNow(*a); });
    a = &Find("Root/A");
    Take();
    Find("Root").SetActive(false);
    // The nested DestroyNow does not disable a again. It finishes the whole object, a2 and u
    // included, and the outer deactivation then goes on with b and c.
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnDestroy", "a2.OnDisable", "a2.OnDestroy",
                                    "u.OnDisable", "u.OnDestroy", "b.OnDisable", "c.OnDisable"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("n.OnStart", "n.OnUpdate", "n.OnAfterUpdate"));
}

TEST_F(ReentrancyTest, ReactivatingFromOnDisableLeavesTheWholeObjectAlive) {
    Load("Back", [this](engine::Scene& scene) {
        auto root = Node("Root", {"x", "y"});
        root->AddChild(Node("Kid", {"k"}));
        scene.AddRoot(std::move(root));
    });
    SceneObject& root = *engine.Scenes().GetActiveScene()->Find("Root");
    RecorderOf(root).react = [&](std::string_view hook) {
        if (hook == "OnDisable") {
            // Disarms the reaction while it runs. That works because Note calls a copy, so the
            // closure in use is not the one released here.
            RecorderOf(root).react = nullptr;
            root.SetActive(true);
        }
    };
    Take();
    root.SetActive(false);
    // The object is active again before the deactivation gets to y and k. The walk has to stop
    // there: they see no hook and stay enabled, which the checks below confirm.
    EXPECT_THAT(Take(), ElementsAre("x.OnDisable", "x.OnEnable"));
    EXPECT_TRUE(root.IsActiveInHierarchy());
    for (std::size_t i = 0; i < root.ComponentCount(); ++i) {
        EXPECT_TRUE(root.GetComponentAt(i).IsActiveAndEnabled()) << i;
    }
    EXPECT_TRUE(root.GetChild(0).GetComponentAt(0).IsActiveAndEnabled());
}

TEST_F(ReentrancyTest, TeardownReachesEverySiblingWhenOneIsDestroyedOnTheWay) {
    SceneObject* a = nullptr;
    SceneObject* next = nullptr;
    LoadWith("OnDestroy", [&] {
        engine.DestroyNow(*a);
        engine.Destroy(*next);
    });
    a = &Find("Root/A");
    next = &Find("Next");
    Take();
    // The deferred form: Root stays until the end of the frame, yet its components get no OnStart
    // or update in that frame. Only n runs its passes before the teardown begins.
    engine.Destroy(Find("Root"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("n.OnStart", "n.OnUpdate", "n.OnAfterUpdate", "a.OnDisable",
                                    "a.OnDestroy", "a2.OnDisable", "a2.OnDestroy", "u.OnDisable",
                                    "u.OnDestroy", "b.OnDisable", "b.OnDestroy", "c.OnDisable",
                                    "c.OnDestroy", "n.OnDisable", "n.OnDestroy"))
        << "objects destroyed by OnDestroy go in the same pass, each once";
    // Root was destroyed by the test and Next by the hook of a, both within the one frame.
    EXPECT_EQ(engine.Scenes().GetScene("S")->RootCount(), 0u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ReentrancyTest, DestroyingItsOwnObjectAgainInOnDestroyTearsDownOnce) {
    SceneObject* a = nullptr;
    LoadWith("OnDestroy", [&] {
        // Both forms are tried while A is already being torn down; each has to be a no-op, so a,
        // a2 and u still get one OnDestroy apiece.
        engine.Destroy(*a);
        engine.DestroyNow(*a);
    });
    a = &Find("Root/A");
    Take();
    engine.DestroyNow(*a);
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnDestroy", "a2.OnDisable", "a2.OnDestroy",
                                    "u.OnDisable", "u.OnDestroy"));
    // Only B and C are left, so A was taken out of its parent's children as well.
    EXPECT_EQ(Find("Root").ChildCount(), 2u);
    Frame();
    EXPECT_THAT(Take(),
                ElementsAre("b.OnStart", "c.OnStart", "n.OnStart", "b.OnUpdate", "c.OnUpdate",
                            "n.OnUpdate", "b.OnAfterUpdate", "c.OnAfterUpdate", "n.OnAfterUpdate"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ReentrancyTest, DeferredDestroyWhoseOnDestroyDestroysItNowTearsDownOnce) {
    SceneObject* a = nullptr;
    LoadWith("OnDestroy", [&] { engine.DestroyNow(*a); });
    a = &Find("Root/A");
    Take();
    engine.Destroy(*a);
    // A is being torn down by the frame's own destroy step when its hook asks for an immediate
    // destroy. The step has to finish without tearing A down twice.
    EXPECT_NO_THROW(Frame());
    EXPECT_THAT(
        Take(),
        ElementsAre("b.OnStart", "c.OnStart", "n.OnStart", "b.OnUpdate", "c.OnUpdate", "n.OnUpdate",
                    "b.OnAfterUpdate", "c.OnAfterUpdate", "n.OnAfterUpdate", "a.OnDisable",
                    "a.OnDestroy", "a2.OnDisable", "a2.OnDestroy", "u.OnDisable", "u.OnDestroy"));
    EXPECT_EQ(Find("Root").ChildCount(), 2u);
}

// After a.OnQuit destroys A, a2 and u are gone before their turn and miss OnQuit. They still get
// their one OnDestroy from that call, while b, c and n get both hooks from the quit itself.
TEST_F(ReentrancyTest, QuitSkipsWhatAnOnQuitDestroyedAndReachesEverythingElse) {
    SceneObject* a = nullptr;
    LoadWith("OnQuit", [&] { engine.DestroyNow(*a); });
    a = &Find("Root/A");
    Take();
    engine.Quit();
    const Log quit = Take();
    struct Expected {
        const char* label;
        int quits;
    };
    for (const auto& [label, quits] :
         {Expected{"a", 1}, {"a2", 0}, {"u", 0}, {"b", 1}, {"c", 1}, {"n", 1}}) {
        EXPECT_EQ(std::count(quit.begin(), quit.end(), std::string(label) + ".OnQuit"), quits)
            << label;
        EXPECT_EQ(std::count(quit.begin(), quit.end(), std::string(label) + ".OnDestroy"), 1)
            << label;
    }
}

TEST_F(ReentrancyTest, UnloadingIgnoresARepeatedUnloadAndObjectsAddedOnTheWay) {
    Ref<SceneObject> added;
    Scene* scene = nullptr;
    LoadWith("OnDisable", [&] {
        // Asks again for the unload that is already running, then puts a new root into the scene
        // that is going away.
        engine.Scenes().UnloadScene(*scene);
        added = scene->AddRoot(Node("Latecomer", {"late"}));
    });
    scene = engine.Scenes().GetScene("S");
    // Loaded beside S, so that a scene remains once S is gone and the final counts show that it
    // was left alone.
    engine.Scenes().LoadScene("Other", engine::LoadSceneMode::Additive);
    Take();
    engine.Scenes().UnloadScene(*scene);
    const Log unload = Take();
    EXPECT_EQ(std::count(unload.begin(), unload.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(std::count(unload.begin(), unload.end(), "n.OnDestroy"), 1);
    // Compares the two counts without fixing them: the latecomer may never wake, or may wake and
    // be disabled again, but it may not stay enabled.
    EXPECT_EQ(std::count(unload.begin(), unload.end(), "late.OnEnable"),
              std::count(unload.begin(), unload.end(), "late.OnDisable"))
        << "nothing added while unloading stays alive";
    // The reference reads as empty once its object is destroyed, so the latecomer went with the
    // scene.
    EXPECT_FALSE(added);
    ASSERT_EQ(engine.Scenes().LoadedCount(), 1u);
    EXPECT_EQ(engine.Scenes().GetLoaded(0).GetName(), "Other");
    EXPECT_EQ(engine.FindAll<Recorder>(true).size(), 1u);
}

TEST_F(ReentrancyTest, LoadingASceneFromAnUpdateStopsTheRestOfTheFrameForTheOldOne) {
    LoadWith("OnUpdate", [this] { engine.Scenes().LoadScene("Other"); });
    Frame();
    const Log frame = Take();
    // Counts how often any given entry occurs, not just updates. Only counts are checked here, as
    // the order of the teardown is not what this test is about.
    const auto updated = [&](const char* entry) {
        return std::count(frame.begin(), frame.end(), std::string(entry));
    };
    EXPECT_EQ(updated("a.OnUpdate"), 1);
    // The old scene is torn down inside a.OnUpdate, so the next component in the same pass is
    // already gone when its turn would come.
    EXPECT_EQ(updated("a2.OnUpdate"), 0);
    EXPECT_EQ(updated("n.OnAfterUpdate"), 0);
    EXPECT_EQ(updated("n.OnDestroy"), 1);
    EXPECT_EQ(updated("o.OnEnable"), 1);
    EXPECT_EQ(updated("o.OnUpdate"), 0) << "woken mid-frame: updates from the next frame";
    EXPECT_EQ(updated("o.OnAfterUpdate"), 0);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("o.OnStart", "o.OnUpdate", "o.OnAfterUpdate"));
}

TEST_F(ReentrancyTest, AnObjectMovedIntoAPartAlreadyWalkedStillWakes) {
    Load("Moves", [this](Scene& scene) {
        scene.AddRoot(Node("First", {"f"}));
        SceneObject& second = scene.AddRoot(Node("Second", {"s"}));
        second.AddChild(Node("Child", {"c"}));
        RecorderOf(second).react = [&scene](std::string_view hook) {
            // The reaction runs for each hook of s, but moves the child only on OnEnable. First
            // has been walked by then, so a walk that only looked ahead would miss c; it must wake
            // once all the same.
            if (SceneObject* child = scene.Find("Second/Child"); child && hook == "OnEnable") {
                child->SetParent(scene.Find("First"));
            }
        };
    });
    EXPECT_THAT(Take(), ElementsAre("f.OnCreate", "f.OnEnable", "s.OnCreate", "s.OnEnable",
                                    "c.OnCreate", "c.OnEnable"));
}

TEST_F(ReentrancyTest, QuittingFromAHookEndsEverythingOnce) {
    LoadWith("OnEnable", [this] { engine.Quit(); });
    const Log load = Take();
    // OnQuit reaches all the components, even those the walk had not woken yet. OnDisable and
    // OnDestroy go to a alone, since a2, u, b, c and n were never created.
    EXPECT_THAT(load,
                ElementsAre("a.OnCreate", "a.OnEnable", "a.OnQuit", "a2.OnQuit", "u.OnQuit",
                            "b.OnQuit", "c.OnQuit", "n.OnQuit", "a.OnDisable", "a.OnDestroy"));
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_EQ(engine.Scenes().LoadedCount(), 0u);
    // A frame stepped after quitting must run no hooks.
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ReentrancyTest, InstantiatingFromAHookWakesTheCopyOnce) {
    const engine::Template spawn("Spawn", [this] { return Node("Spawned", {"s"}); });
    LoadWith("OnEnable", [this, &spawn] { engine.Instantiate(spawn); });
    const Log load = Take();
    EXPECT_EQ(std::count(load.begin(), load.end(), "s.OnCreate"), 1);
    EXPECT_EQ(std::count(load.begin(), load.end(), "s.OnEnable"), 1);
    // Six components of S and the one on the copy, with OnCreate and OnEnable each: 7 times 2 is
    // 14, so nothing woke twice or was left out.
    EXPECT_EQ(load.size(), 14u);
}

}  // namespace
}  // namespace core_test
