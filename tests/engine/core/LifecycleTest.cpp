// When the hooks run: order on load and per frame, activation and deactivation of
// subtrees, enabling, components added to live objects, re-parenting and routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/time/Waits.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace core_test {
namespace {

using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Compares axis by axis with a tolerance, because positions that went through a parent's transform
// carry float rounding.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "axis " << i;
    }
}

class LifecycleTest : public CoreTest {
  protected:
    /// Root[a, b] { Child[c] { Grand[d] }, Off(inactive)[e] }, Second[f]
    void LoadTree() {
        Load("Tree", [this](engine::Scene& scene) {
            auto root = Node("Root", {"a", "b"});
            // AddChild returns the child it has just attached, so the chained call hangs Grand
            // under Child and not under Root.
            root->AddChild(Node("Child", {"c"})).AddChild(Node("Grand", {"d"}));
            // Off is switched off before the tree joins the scene, so the load finds it inactive
            // and e gets no OnCreate until a test activates it.
            root->AddChild(Node("Off", {"e"})).SetActive(false);
            scene.AddRoot(std::move(root));
            scene.AddRoot(Node("Second", {"f"}));
        });
    }
    SceneObject& Find(std::string_view path) {
        SceneObject* found = engine.Scenes().GetActiveScene()->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

// The load finishes one component, OnCreate then OnEnable, before it turns to the next, and goes
// down into children before the next root. The frame works the other way round: one hook for all
// components, then the next hook. Nothing of e shows up, since Off is inactive.
TEST_F(LifecycleTest, LoadRunsCreateThenEnableInHierarchyOrderAndFramesStartOnce) {
    LoadTree();
    EXPECT_THAT(Take(),
                ElementsAre("a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable", "c.OnCreate",
                            "c.OnEnable", "d.OnCreate", "d.OnEnable", "f.OnCreate", "f.OnEnable"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.OnStart", "b.OnStart", "c.OnStart", "d.OnStart", "f.OnStart",
                                    "a.OnUpdate", "b.OnUpdate", "c.OnUpdate", "d.OnUpdate",
                                    "f.OnUpdate", "a.OnAfterUpdate", "b.OnAfterUpdate",
                                    "c.OnAfterUpdate", "d.OnAfterUpdate", "f.OnAfterUpdate"));
    Frame();
    // Five live components with OnUpdate and OnAfterUpdate each make 10 entries; a repeated
    // OnStart would raise the count.
    EXPECT_EQ(Take().size(), 10u) << "no second OnStart";
}

TEST_F(LifecycleTest, CreateWaitsForActivationAndRunsOnce) {
    LoadTree();
    Take();
    SceneObject& off = Find("Root/Off");
    off.AddChild(Node("Deep", {"g"}));
    EXPECT_THAT(Take(), IsEmpty()) << "a child of an inactive object sleeps";

    off.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("e.OnCreate", "e.OnEnable", "g.OnCreate", "g.OnEnable"));
    off.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("e.OnDisable", "g.OnDisable"));
    off.SetActive(true);
    // The second activation brings OnEnable alone, because OnCreate already ran for e and g the
    // first time.
    EXPECT_THAT(Take(), ElementsAre("e.OnEnable", "g.OnEnable"));
}

TEST_F(LifecycleTest, DeactivationDisablesOnlyWhatWasActiveDepthFirst) {
    LoadTree();
    Take();
    SceneObject& root = Find("Root");
    root.SetActive(false);
    // No e.OnDisable here: Off was inactive already, so e had never been enabled.
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "b.OnDisable", "c.OnDisable", "d.OnDisable"));
    EXPECT_FALSE(Find("Root/Child").IsActiveInHierarchy());
    // Deactivating Root leaves the child's own flag set; only the combined state over its
    // ancestors turns false. That kept flag is what lets Child come back when Root is activated
    // again.
    EXPECT_TRUE(Find("Root/Child").IsActiveSelf());

    // Under an inactive parent, activating a child changes only its own flag.
    Find("Root/Off").SetActive(true);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("f.OnStart", "f.OnUpdate", "f.OnAfterUpdate"));

    root.SetActive(true);
    // The flag set on Off under the inactive Root takes effect only now. So e gets its first
    // OnCreate in this walk, at its place in the hierarchy after d, while the others are merely
    // enabled again.
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "b.OnEnable", "c.OnEnable", "d.OnEnable",
                                    "e.OnCreate", "e.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabled) {
    Load("S", [this](engine::Scene& scene) {
        auto object = Node("O", {"a", "b"});
        // Done before the object joins the scene, so that the load already sees a as disabled: it
        // is created but gets neither OnEnable nor a frame hook.
        RecorderOf(*object, 0).SetEnabled(false);
        scene.AddRoot(std::move(object));
    });
    EXPECT_THAT(Take(), ElementsAre("a.OnCreate", "b.OnCreate", "b.OnEnable"));
    Recorder& a = RecorderOf(Find("O"));
    EXPECT_FALSE(a.IsActiveAndEnabled());
    Frame();
    EXPECT_THAT(Take(), ElementsAre("b.OnStart", "b.OnUpdate", "b.OnAfterUpdate"));

    a.SetEnabled(true);
    // Setting the value it already has is a no-op, hence the single a.OnEnable below.
    a.SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable"));
    a.SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable"));
    // Up to here a was enabled and disabled between two frames, so it has not had its OnStart yet.
    // The two frames below must give it one OnStart and two OnUpdate.
    a.SetEnabled(true);
    Take();
    Frame();
    Frame();
    const Log frames = Take();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "a.OnStart"), 1);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "a.OnUpdate"), 2);
    // Both searches return the first match, so this compares positions in the log: OnStart has to
    // come before the earliest OnUpdate.
    EXPECT_LT(std::find(frames.begin(), frames.end(), "a.OnStart"),
              std::find(frames.begin(), frames.end(), "a.OnUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedToLiveObjectComesAliveAtOnce) {
    LoadTree();
    Take();
    SceneObject& child = Find("Root/Child");
    child.AddComponent<Recorder>(log, "x");
    EXPECT_THAT(Take(), ElementsAre("x.OnCreate", "x.OnEnable"));

    Find("Root/Off").AddComponent<Recorder>(log, "y");
    EXPECT_THAT(Take(), IsEmpty()) << "added to an inactive object: waits";
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Load("S", [this](engine::Scene& scene) { scene.AddRoot(Node("O", {"a"})); });
    SceneObject& object = Find("O");
    RecorderOf(object).react = [&](std::string_view hook) {
        // The count is 1 only until the first addition, which keeps later updates from adding
        // another component each frame.
        if (hook == "OnUpdate" && object.ComponentCount() == 1) {
            object.AddComponent<Recorder>(log, "late");
        }
    };
    Frame();
    // The new component is created and enabled inside a.OnUpdate, but it joins none of the passes
    // of the running frame, not even the OnAfterUpdate pass that has yet to begin.
    EXPECT_THAT(Take(), ElementsAre("a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnUpdate",
                                    "late.OnCreate", "late.OnEnable", "a.OnAfterUpdate"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("late.OnStart", "a.OnUpdate", "late.OnUpdate",
                                    "a.OnAfterUpdate", "late.OnAfterUpdate"));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisablesAndBackEnables) {
    LoadTree();
    Take();
    SceneObject& child = Find("Root/Child");
    SceneObject& off = Find("Root/Off");
    // Off has been inactive since LoadTree, so this changes nothing and adds nothing to the log.
    off.SetActive(false);
    child.SetParent(&off);
    // Only the moved object hears OnParentChanged; its child d does not. The notice comes before
    // the disabling that the new parent causes.
    EXPECT_THAT(Take(), ElementsAre("c.OnParentChanged", "c.OnDisable", "d.OnDisable"));
    EXPECT_EQ(&Find("Root/Off/Child"), &child);

    child.SetParent(nullptr);
    EXPECT_THAT(Take(), ElementsAre("c.OnParentChanged", "c.OnEnable", "d.OnEnable"));
    EXPECT_EQ(&Find("Child"), &child);
    // An object moved to the roots goes to the end: Root is 0, Second is 1, so Child becomes 2.
    EXPECT_EQ(child.GetSiblingIndex(), 2u);

    // Grand is Child's own child, so this would close a loop. The call throws and leaves the
    // parent as it was.
    EXPECT_THROW(child.SetParent(&child.GetChild(0)), std::invalid_argument);
    EXPECT_EQ(child.GetParent(), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
    LoadTree();
    SceneObject& root = Find("Root");
    SceneObject& second = Find("Second");
    root.GetTransform().SetLocalPosition({10, 0, 0});
    second.GetTransform().SetLocalPosition({1, 2, 3});

    second.SetParent(&root, true);
    ExpectNear(second.GetTransform().Position(), {1, 2, 3});
    // To stay at world x = 1 under a parent at x = 10, the local x has to become 1 - 10 = -9.
    ExpectNear(second.GetTransform().LocalPosition(), {-9, 2, 3});

    second.SetParent(nullptr, false);
    // Without keeping the pose the local values stay, so (-9, 2, 3) is now read relative to the
    // world and the object jumps.
    ExpectNear(second.GetTransform().Position(), {-9, 2, 3});
}

// Waits before it writes, so starting it logs nothing. The label is taken by value and lives in
// the coroutine; the log is a reference and has to outlive the routine.
engine::Routine Ticks(Log& log, std::string label) {
    for (;;) {
        co_await engine::NextFrame{};
        log.push_back(label + ".tick");
    }
}

TEST_F(LifecycleTest, RoutinesResumeBetweenUpdatesAndEndWithTheirComponent) {
    Load("S", [this](engine::Scene& scene) {
        scene.AddRoot(Node("O", {"a"}));
        scene.AddRoot(Node("P", {"b"}));
    });
    Recorder& a = RecorderOf(Find("O"));
    Recorder& b = RecorderOf(Find("P"));
    a.StartRoutine(Ticks(log, "a"));
    b.StartRoutine(Ticks(log, "b"));
    Take();
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.OnStart", "b.OnStart", "a.OnUpdate", "b.OnUpdate", "a.tick",
                                    "b.tick", "a.OnAfterUpdate", "b.OnAfterUpdate"));

    // Two ways to end a routine: a loses it through its object, b through its own enabled flag.
    // Coming alive again does not bring the routine back.
    Find("O").SetActive(false);
    Find("O").SetActive(true);
    b.SetEnabled(false);
    b.SetEnabled(true);
    Take();
    Frame();
    EXPECT_THAT(Take(),
                ElementsAre("a.OnUpdate", "b.OnUpdate", "a.OnAfterUpdate", "b.OnAfterUpdate"))
        << "deactivating or disabling stops the component's routines";
    EXPECT_EQ(engine.Routines().Count(), 0u);

    Find("O").SetActive(false);
    // A component on an inactive object cannot take a routine; the call throws instead of keeping
    // it for later.
    EXPECT_THROW(a.StartRoutine(Ticks(log, "a")), std::logic_error);
}

TEST_F(LifecycleTest, RoutinesStartedInOnCreateRunOnlyIfTheComponentComesAlive) {
    auto awake = Node("Awake", {"a"});
    // The reference stays valid after the move into the scene below, since moving the unique_ptr
    // hands over ownership without relocating the object.
    auto& a = RecorderOf(*awake);
    a.react = [&](std::string_view hook) {
        if (hook == "OnCreate") {
            a.StartRoutine(Ticks(log, "a"));
        }
    };
    auto sleepy = Node("Sleepy", {"b"});
    auto& b = RecorderOf(*sleepy);
    b.react = [&](std::string_view hook) {
        if (hook == "OnCreate") {
            b.StartRoutine(Ticks(log, "b"));
            b.SetEnabled(false);
        }
    };
    Load("S", [&](engine::Scene& scene) {
        scene.AddRoot(std::move(awake));
        scene.AddRoot(std::move(sleepy));
    });
    Take();
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.OnStart", "a.OnUpdate", "a.tick", "a.OnAfterUpdate"))
        << "a routine of a component disabled in its own OnCreate must not run";
    // Only the routine of a is left; the one b started was dropped when b did not get enabled.
    EXPECT_EQ(engine.Routines().Count(), 1u);
}

// All the routines here are started from a.OnCreate, before the walk has reached the other
// objects. For b and c they are accepted because the walk will still come to them; d sits on an
// inactive object and is refused. Then c disables itself in OnCreate, so its accepted routine goes
// without a single tick.
TEST_F(LifecycleTest, AComponentWokenEarlierMayStartRoutinesOnOnesTheWalkWakesLater) {
    auto first = Node("First", {"a"});
    auto& a = RecorderOf(*first);
    auto later = Node("Later", {"b"});
    auto& b = RecorderOf(*later);
    auto quitter = Node("Quitter", {"c"});
    auto& c = RecorderOf(*quitter);
    c.react = [&](std::string_view hook) {
        if (hook == "OnCreate") {
            c.SetEnabled(false);
        }
    };
    auto asleep = Node("Asleep", {"d"});
    asleep->SetActive(false);
    auto& d = RecorderOf(*asleep);
    bool refused = false;
    a.react = [&](std::string_view hook) {
        if (hook == "OnCreate") {
            b.StartRoutine(Ticks(log, "b"));
            c.StartRoutine(Ticks(log, "c"));
            try {
                d.StartRoutine(Ticks(log, "d"));
            } catch (const std::logic_error&) {
                refused = true;
            }
        }
    };
    Load("S", [&](engine::Scene& scene) {
        scene.AddRoot(std::move(first));
        scene.AddRoot(std::move(later));
        scene.AddRoot(std::move(quitter));
        scene.AddRoot(std::move(asleep));
    });
    EXPECT_TRUE(refused) << "an object that this walk leaves asleep takes no routine";
    Take();
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.OnStart", "b.OnStart", "a.OnUpdate", "b.OnUpdate", "b.tick",
                                    "a.OnAfterUpdate", "b.OnAfterUpdate"))
        << "the routine of a component that did not come alive is gone";
    EXPECT_EQ(engine.Routines().Count(), 1u);
}

}  // namespace
}  // namespace core_test
