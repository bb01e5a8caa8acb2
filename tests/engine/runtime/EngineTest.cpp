// The engine's frame and object services: destroying now and at the end of the frame,
// stale handles, instantiating templates, finding components, quitting and the error
// boundary around hooks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace core_test {
namespace {

using engine::Ref;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Exercises an engine from outside by building small scenes, stepping frames and comparing the
// hooks that ran, in order, with an expected list. Nodes carry recorders that write "label.hook"
// into a shared log; Take() hands that log over and empties it, so a Take() whose result is
// dropped clears away the noise of the setup. A recorder's react callback lets a case act, or
// throw, from inside a hook. Handles and finders are read as well, to tell what takes effect at
// once from what waits for the end of the frame.
class EngineTest : public CoreTest {
  protected:
    /// Root[r] { Kid[k] }, Other[o]
    void LoadPair() {
        Load("S", [this](engine::Scene& scene) {
            scene.AddRoot(Node("Root", {"r"})).AddChild(Node("Kid", {"k"}));
            scene.AddRoot(Node("Other", {"o"}));
        });
        // One frame gets the create, enable and start hooks out of the way, so what a case records
        // afterwards begins with OnUpdate.
        Frame();
        Take();
    }
    SceneObject& Find(std::string_view path) {
        SceneObject* found = engine.Scenes().GetActiveScene()->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

// Destroy has two stages. At once, handles empty, Find stops seeing the tree and its remaining
// updates are skipped, which is why k never updates and r has no OnAfterUpdate. OnDisable and
// OnDestroy run only after the other objects have finished the frame, parent before child.
TEST_F(EngineTest, DestroyEmptiesRefsAtOnceAndTearsDownAtTheEndOfTheFrame) {
    LoadPair();
    SceneObject& root = Find("Root");
    Ref<SceneObject> rootRef = root;
    Ref<SceneObject> kidRef = Find("Root/Kid");
    Ref<Recorder> kidRecorder = RecorderOf(Find("Root/Kid"));
    Ref<engine::Component> asBase = kidRecorder;

    // The first updated component destroys the rest of its object's tree mid-frame.
    RecorderOf(root).react = [&](std::string_view hook) {
        if (hook == "OnUpdate") {
            engine.Destroy(root);
            EXPECT_FALSE(rootRef);
            EXPECT_FALSE(kidRef);
            EXPECT_FALSE(kidRecorder);
            EXPECT_FALSE(asBase);
            EXPECT_EQ(engine.Scenes().GetActiveScene()->Find("Root"), nullptr);
            // The object itself lasts until the end of the frame, so root can still be named here;
            // the repeat adds no second set of hooks.
            engine.Destroy(root);
        }
    };
    Frame();
    EXPECT_THAT(Take(), ElementsAre("r.OnUpdate", "o.OnUpdate", "o.OnAfterUpdate", "r.OnDisable",
                                    "r.OnDestroy", "k.OnDisable", "k.OnDestroy"));
    EXPECT_EQ(engine.Scenes().GetActiveScene()->RootCount(), 1u);

    // New objects may take the freed slots; the old handles stay empty.
    for (int i = 0; i < 4; ++i) {
        engine.Scenes().GetActiveScene()->AddRoot(Node("New" + std::to_string(i)));
    }
    bool reused = false;
    for (int i = 0; i < 4; ++i) {
        const Ref<SceneObject> fresh = Find("New" + std::to_string(i));
        // An index alone can match a newer object, so equality must rest on more than the index.
        reused = reused || fresh.GetHandle().index == rootRef.GetHandle().index;
        EXPECT_FALSE(rootRef == fresh);
    }
    EXPECT_TRUE(reused) << "the freed slot was handed out again";
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(kidRecorder);
}

TEST_F(EngineTest, DestroyNowTearsDownBeforeReturning) {
    LoadPair();
    Ref<SceneObject> kid = Find("Root/Kid");
    // No frame is stepped before the log is read, so the hooks must have run inside this call.
    engine.DestroyNow(Find("Root"));
    EXPECT_THAT(Take(), ElementsAre("r.OnDisable", "r.OnDestroy", "k.OnDisable", "k.OnDestroy"));
    EXPECT_FALSE(kid);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->RootCount(), 1u);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("o.OnUpdate", "o.OnAfterUpdate"));
}

TEST_F(EngineTest, DestroyRefusesAnObjectItCannotOutlive) {
    LoadPair();
    // A detached copy belongs to its holder, who may free it before the frame ends.
    auto detached = std::make_unique<SceneObject>("Loose");
    Ref<SceneObject> loose = detached.get();
    // The object is in no scene, so the call throws and leaves it untouched: its handle stays
    // filled, and the frame after it is freed runs as usual.
    EXPECT_THROW(engine.Destroy(*detached), std::logic_error);
    EXPECT_TRUE(loose);
    detached.reset();
    Frame();
    EXPECT_THAT(Take(), ElementsAre("r.OnUpdate", "k.OnUpdate", "o.OnUpdate", "r.OnAfterUpdate",
                                    "k.OnAfterUpdate", "o.OnAfterUpdate"));
}

// The kid is already waiting for the end of the frame when its parent is torn down. It goes with
// the parent, after r, and the later frame finds nothing left to do for it, so each of its hooks
// appears once.
TEST_F(EngineTest, DestroyThenDestroyNowOfAnAncestorTearsDownOnce) {
    LoadPair();
    engine.Destroy(Find("Root/Kid"));
    engine.DestroyNow(Find("Root"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("r.OnDisable", "r.OnDestroy", "k.OnDisable", "k.OnDestroy",
                                    "o.OnUpdate", "o.OnAfterUpdate"));
}

TEST_F(EngineTest, WhatIsAddedToADestroyedObjectIsDestroyedToo) {
    LoadPair();
    SceneObject& root = Find("Root");
    engine.Destroy(root);
    // The object still exists and accepts additions until the frame ends, but they are born
    // destroyed: their handles are empty from the start and neither "added" nor "child" ever logs
    // a hook.
    Ref<Recorder> added = root.AddComponent<Recorder>(log, "added");
    Ref<SceneObject> child = root.AddChild(Node("Child", {"child"}));
    EXPECT_FALSE(added);
    EXPECT_FALSE(child);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("o.OnUpdate", "o.OnAfterUpdate", "r.OnDisable", "r.OnDestroy",
                                    "k.OnDisable", "k.OnDestroy"));
}

TEST_F(EngineTest, DestroyingAnInactiveObjectRunsOnlyTheHooksItsComponentsEarned) {
    LoadPair();
    // This runs k.OnDisable now, and the Take() below drops it. The node added underneath never
    // wakes, so it has no OnCreate to match with an OnDestroy.
    Find("Root/Kid").SetActive(false);
    Find("Root/Kid").AddChild(Node("Never", {"n"}));
    Take();
    engine.Destroy(Find("Root"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("o.OnUpdate", "o.OnAfterUpdate", "r.OnDisable", "r.OnDestroy",
                                    "k.OnDestroy"))
        << "inactive: no OnDisable; never created: no OnDestroy";
}

TEST_F(EngineTest, TemplatesGiveIndependentCopiesThatWakeWhereTheyArePlaced) {
    LoadPair();
    int built = 0;
    // The builder runs once per copy, so the counter gives each copy its own labels: e1 and g1,
    // then e2 and g2. No hook runs while the tree is being built; they fire when it is placed,
    // parent first.
    const engine::Template enemy("Enemy", [&] {
        ++built;
        auto object = Node("Enemy", {"e" + std::to_string(built)});
        object->AddChild(Node("Gun", {"g" + std::to_string(built)}));
        return object;
    });
    SceneObject& first = engine.Instantiate(enemy);
    SceneObject& second = engine.Instantiate(enemy, &Find("Root"));
    EXPECT_THAT(Take(), ElementsAre("e1.OnCreate", "e1.OnEnable", "g1.OnCreate", "g1.OnEnable",
                                    "e2.OnCreate", "e2.OnEnable", "g2.OnCreate", "g2.OnEnable"));
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.GetParent(), nullptr);
    EXPECT_EQ(first.GetScene(), engine.Scenes().GetActiveScene());
    EXPECT_EQ(second.GetParent(), &Find("Root"));

    Find("Other").SetActive(false);
    Take();
    engine.Instantiate(enemy, &Find("Other"));
    EXPECT_THAT(Take(), IsEmpty()) << "placed under an inactive object: sleeps";
}

TEST_F(EngineTest, FindersFollowLoadOrderThenHierarchyOrder) {
    Load("A", [this](engine::Scene& scene) {
        auto root = Node("Root");
        // The first two objects fail to count as active in different ways: a disabled component on
        // an active object, then an enabled component on an inactive one. Only "first" and
        // "second" pass both conditions.
        root->AddComponent<OtherRecorder>(log, "disabled").SetEnabled(false);
        root->AddChild(Node("Off")).AddComponent<OtherRecorder>(log, "sleeping");
        root->GetChild(0).SetActive(false);
        root->AddChild(Node("On")).AddComponent<OtherRecorder>(log, "first");
        scene.AddRoot(std::move(root));
    });
    // Additive loading keeps A in place, so both scenes are searched, A before B.
    Load(
        "B",
        [this](engine::Scene& scene) {
            scene.AddRoot(Node("B")).AddComponent<OtherRecorder>(log, "second");
        },
        engine::LoadSceneMode::Additive);

    const auto names = [](const std::vector<OtherRecorder*>& found) {
        std::vector<std::string> result;
        for (OtherRecorder* recorder : found) {
            result.push_back(recorder->GetObject().GetName());
        }
        return result;
    };
    ASSERT_NE(engine.FindFirstActive<OtherRecorder>(), nullptr);
    EXPECT_EQ(engine.FindFirstActive<OtherRecorder>()->GetObject().GetName(), "On");
    EXPECT_THAT(names(engine.FindAll<OtherRecorder>(false)), ElementsAre("On", "B"));
    EXPECT_THAT(names(engine.FindAll<OtherRecorder>(true)), ElementsAre("Root", "Off", "On", "B"));
    EXPECT_EQ(engine.FindAll<Recorder>(true).size(), 4u) << "derived types match their base";
    EXPECT_EQ(engine.FindObjectNamed("Off"), engine.Scenes().GetScene("A")->Find("Root/Off"))
        << "inactive objects are found by name too";
    EXPECT_EQ(engine.FindObjectNamed("Nowhere"), nullptr);

    // The finders drop a destroyed object at once; no frame runs before the next lines.
    engine.Destroy(*engine.Scenes().GetScene("A")->Find("Root/On"));
    EXPECT_EQ(engine.FindFirstActive<OtherRecorder>()->GetObject().GetName(), "B");
    EXPECT_THAT(names(engine.FindAll<OtherRecorder>(true)), ElementsAre("Root", "Off", "B"));
}

// Root carries two recorders and the second is disabled, so the full list names Root twice and the
// active one names it once. Under is never switched off itself, yet it is left out because its
// parent is.
TEST_F(EngineTest, AnObjectsActiveDescendantsSkipWholeInactiveSubtrees) {
    Load("S", [this](engine::Scene& scene) {
        SceneObject& root = scene.AddRoot(Node("Root", {"root", "off"}));
        RecorderOf(root, 1).SetEnabled(false);
        root.AddChild(Node("On", {"on"})).AddChild(Node("Deep", {"deep"}));
        SceneObject& asleep = root.AddChild(Node("Asleep", {"asleep"}));
        asleep.AddChild(Node("Under", {"under"}));
        asleep.SetActive(false);
    });
    SceneObject& root = Find("Root");
    const auto labels = [&](bool includeInactive) {
        std::vector<Recorder*> found;
        root.GetComponentsInChildren(found, includeInactive);
        std::vector<std::string> names;
        for (Recorder* recorder : found) {
            names.push_back(recorder->GetObject().GetName());
        }
        return names;
    };
    EXPECT_THAT(labels(false), ElementsAre("Root", "On", "Deep"));
    EXPECT_THAT(labels(true), ElementsAre("Root", "Root", "On", "Deep", "Asleep", "Under"));
    EXPECT_EQ(Find("Root/Asleep/Under").GetComponentInChildren<Recorder>(), nullptr)
        << "inactive itself";
    EXPECT_NE(Find("Root/Asleep/Under").GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root.Find("On/Deep"), &Find("Root/On/Deep"));
    EXPECT_EQ(root.Find("On/Nope"), nullptr);
}

/// Writes "Flush" into the log at every flush.
class LoggingStore final : public engine::PreferenceStore {
  public:
    // Keeps a reference, so the log has to outlive the store.
    explicit LoggingStore(Log& log) : log(log) {}
    void Flush() override {
        log.push_back("Flush");
        ChangesWritten({});
    }

  private:
    Log& log;
};

TEST_F(EngineTest, AKeyPressIsSeenByTheNextFramesUpdatesOnly) {
    LoadPair();
    std::vector<bool> seen;
    RecorderOf(Find("Root")).react = [&](std::string_view hook) {
        if (hook == "OnUpdate") {
            seen.push_back(engine.Keyboard().WentDown(engine::Key::F3));
        }
    };
    // The press is held back until the next frame's input step: the first frame's update sees it,
    // the second no longer does.
    engine.Keyboard().Press(engine::Key::F3);
    engine.Keyboard().Press(engine::Key::F3);
    EXPECT_FALSE(engine.Keyboard().WentDown(engine::Key::F3)) << "not before the frame's input";
    Frame();
    Frame();
    EXPECT_THAT(seen, ElementsAre(true, false)) << "two presses in one frame count once";
    EXPECT_FALSE(engine.Keyboard().WentDown(engine::Key::Escape));
}

TEST_F(EngineTest, TheRendererDrawsLastInEveryFrame) {
    struct FrameRecorder : engine::Renderer {
        explicit FrameRecorder(Log& log) : log(log) {}
        void Render(engine::Services& drawn) override {
            log.push_back("Render " + std::to_string(drawn.clock.FrameCount()));
        }
        Log& log;
    };
    LoadPair();
    engine.SetRenderer(std::make_unique<FrameRecorder>(log));
    Frame();
    // LoadPair already stepped frame 1, so the first frame drawn here is number 2.
    EXPECT_EQ(Take(), (Log{"r.OnUpdate", "k.OnUpdate", "o.OnUpdate", "r.OnAfterUpdate",
                           "k.OnAfterUpdate", "o.OnAfterUpdate", "Render 2"}));
    engine.SetRenderer(nullptr);
    Frame();
    EXPECT_THAT(Take(), ::testing::Not(::testing::Contains("Render 3")));
}

// Three components end in different states: a is awake, b sits disabled on an active object, and c
// was switched off while the scene loaded and never woke. All three hear OnQuit, but only a gets
// OnDisable, and c gets no OnDestroy. The flush comes last, after the teardown hooks.
TEST_F(EngineTest, QuitRunsOnQuitEverywhereThenUnloadsThenFlushesOnce) {
    engine::Engine own(std::make_unique<LoggingStore>(log));
    own.Scenes().Register("S", "S", [this](engine::Scene& scene) {
        scene.AddRoot(Node("On", {"a", "b"}));
        scene.AddRoot(Node("Off", {"c"})).SetActive(false);
        RecorderOf(scene.GetRoot(0), 1).SetEnabled(false);
    });
    own.Scenes().LoadScene("S");
    own.Step(0.01);
    Take();
    own.Quit();
    EXPECT_THAT(Take(), ElementsAre("a.OnQuit", "b.OnQuit", "c.OnQuit", "a.OnDisable",
                                    "a.OnDestroy", "b.OnDestroy", "Flush"));
    EXPECT_TRUE(own.HasQuit());
    EXPECT_EQ(own.Scenes().LoadedCount(), 0u);
    // A second call does nothing, not even a flush.
    own.Quit();
    EXPECT_THAT(Take(), IsEmpty());
}

enum class Thrown { StdException, Other };

struct ThrowCase {
    const char* hook;
    Thrown thrown;
};

/// Throws from one hook; records all of them.
class Thrower : public Recorder {
  public:
    // Acts through react instead of overriding each hook. The failing hook still appears in the
    // trace, because the recorder writes it down before calling react.
    Thrower(Log& log, ThrowCase how) : Recorder(log, "t"), how(how) {
        react = [this](std::string_view hook) {
            if (hook != this->how.hook || thrown) {
                return;
            }
            // Set before throwing, so the failure happens once. OnEnable and OnDisable each run
            // twice in the case below and would otherwise log two errors.
            thrown = true;
            if (this->how.thrown == Thrown::StdException) {
                throw std::runtime_error("boom");
            }
            throw 42;
        };
    }

  private:
    ThrowCase how;
    bool thrown = false;
};

class HookErrorTest : public CoreTest, public ::testing::WithParamInterface<ThrowCase> {};

// The expected trace is the same for every parameter: the hook that throws is listed, t goes on to
// its later hooks, and its neighbour n misses none. One frame covers OnCreate to OnAfterUpdate,
// the reparenting gives OnParentChanged, toggling P gives OnDisable and OnEnable, and Quit gives
// the rest.
TEST_P(HookErrorTest, AnExceptionInAHookIsOneErrorLineAndTheEngineGoesOn) {
    Load("S", [this](engine::Scene& scene) {
        auto object = Node("O");
        object->AddComponent<Thrower>(log, GetParam());
        object->AddComponent<Recorder>(log, "n");
        scene.AddRoot(std::move(object));
        scene.AddRoot(Node("P"));
    });
    engine::Scene& scene = *engine.Scenes().GetActiveScene();
    Frame();
    scene.Find("O")->SetParent(scene.Find("P"));
    scene.Find("P")->SetActive(false);
    scene.Find("P")->SetActive(true);
    engine.Quit();

    EXPECT_THAT(Take(), ElementsAre("t.OnCreate", "t.OnEnable", "n.OnCreate", "n.OnEnable",
                                    "t.OnStart", "n.OnStart", "t.OnUpdate", "n.OnUpdate",
                                    "t.OnAfterUpdate", "n.OnAfterUpdate", "t.OnParentChanged",
                                    "n.OnParentChanged", "t.OnDisable", "n.OnDisable", "t.OnEnable",
                                    "n.OnEnable", "t.OnQuit", "n.OnQuit", "t.OnDisable",
                                    "t.OnDestroy", "n.OnDisable", "n.OnDestroy"));
    // An assertion, because the next line reads the last captured line and needs one to exist.
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    const std::string& line = capture.Lines().back().text;
    EXPECT_NE(line.find("O ("), std::string::npos) << line;
    EXPECT_NE(line.find("Thrower"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().hook), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Hooks, HookErrorTest,
                         ::testing::Values(ThrowCase{"OnCreate", Thrown::StdException},
                                           ThrowCase{"OnEnable", Thrown::StdException},
                                           ThrowCase{"OnStart", Thrown::StdException},
                                           ThrowCase{"OnUpdate", Thrown::StdException},
                                           ThrowCase{"OnAfterUpdate", Thrown::StdException},
                                           ThrowCase{"OnParentChanged", Thrown::StdException},
                                           ThrowCase{"OnDisable", Thrown::StdException},
                                           ThrowCase{"OnQuit", Thrown::StdException},
                                           ThrowCase{"OnDestroy", Thrown::StdException},
                                           ThrowCase{"OnUpdate", Thrown::Other},
                                           ThrowCase{"OnDestroy", Thrown::Other}),
                         [](const auto& info) {
                             // The suffix keeps the names unique, which GoogleTest demands:
                             // OnUpdate and OnDestroy each occur twice, once with a std::exception
                             // and once with an int.
                             return std::string(info.param.hook) +
                                    (info.param.thrown == Thrown::Other ? "NotStdException" : "");
                         });

}  // namespace
}  // namespace core_test
