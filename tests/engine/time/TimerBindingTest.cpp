// Timers inside the engine: where they fire in the frame, subscriptions bound to a
// component's destruction, to its first disable or to a scene object, and quitting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/time/TimerRunner.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace core_test {
namespace {

using engine::SceneObject;
using engine::Subscription;
using ::testing::ElementsAre;

// The wait comes before the log entry, so a freshly started routine writes nothing until a frame
// resumes it. It holds `log` by reference, so the log must outlive the routine.
engine::Routine Ticks(Log& log) {
    for (;;) {
        co_await engine::NextFrame{};
        log.push_back("routine");
    }
}

class TimerBindingTest : public CoreTest {
  protected:
    /// Parent { Child[c] }, in a scene of its own each time.
    Recorder& LoadChild() {
        // The counter makes the names S1, S2 and so on, so a test that loads several times never
        // reuses a scene name.
        Load("S" + std::to_string(++scenes), [this](engine::Scene& scene) {
            scene.AddRoot(Node("Parent")).AddChild(Node("Child", {"c"}));
        });
        // One frame runs and its log entries are thrown away, so a test starts from a settled
        // child and sees only what it causes itself.
        Frame();
        Take();
        return RecorderOf(Find("Parent/Child"));
    }
    // The result is dereferenced unchecked, so the path must exist in the active scene.
    SceneObject& Find(std::string_view path) {
        return *engine.Scenes().GetActiveScene()->Find(path);
    }
    /// A stream that counts its calls in `calls`.
    Subscription CountingStream() {
        // The stream comes back unbound; each test picks the binding. The callback captures the
        // fixture, not the handle, so it counts whether or not the handle is kept.
        return engine.Timers().EveryFrame([this](std::uint64_t) { ++calls; });
    }

    int scenes = 0;
    // Shared by all the streams of one test, so the table loops set it back to zero in each case.
    int calls = 0;
};

TEST_F(TimerBindingTest, TimersFireAfterTheRoutinesAndBeforeAfterUpdate) {
    Recorder& child = LoadChild();
    // The routine and the timer start after the settling frame, so the single frame below gives
    // exactly one entry for each of the four stages.
    child.StartRoutine(Ticks(log));
    engine.Timers().EveryFrame([this](std::uint64_t) { log.push_back("timer"); });
    Frame();
    EXPECT_THAT(Take(), ElementsAre("c.OnUpdate", "routine", "timer", "c.OnAfterUpdate"));
}

struct BindingCase {
    const char* name;
    // Chooses AddToUntilDisabled over AddTo in the test that runs both bindings.
    bool untilDisabled;
    std::function<void(engine::Engine&, SceneObject& parent, Recorder& child)> act;
    // Whether the subscription must be over as soon as `act` returns.
    bool ends;
};

TEST_F(TimerBindingTest, BoundSubscriptionEndsWithItsComponent) {
    const auto disable = [](engine::Engine&, SceneObject&, Recorder& child) {
        child.SetEnabled(false);
    };
    const auto deactivate = [](engine::Engine&, SceneObject&, Recorder& child) {
        child.GetObject().SetActive(false);
    };
    const auto deactivateParent = [](engine::Engine&, SceneObject& parent, Recorder&) {
        parent.SetActive(false);
    };
    // Watching the state once a frame would miss this one.
    const auto blink = [](engine::Engine&, SceneObject&, Recorder& child) {
        // The child is enabled again before any frame runs. The until-disabled binding must
        // therefore react to the disabling itself, while the destruction binding ignores both
        // calls.
        child.SetEnabled(false);
        child.SetEnabled(true);
    };
    const auto destroy = [](engine::Engine& engine, SceneObject&, Recorder& child) {
        // Destroy must end the subscription within the call: the loop checks IsActive before it
        // runs a frame.
        engine.Destroy(child.GetObject());
    };
    const BindingCase cases[] = {
        {"destroyed: disable", false, disable, false},
        {"destroyed: deactivate", false, deactivate, false},
        {"destroyed: deactivate parent", false, deactivateParent, false},
        {"destroyed: disable and enable", false, blink, false},
        {"destroyed: destroy", false, destroy, true},
        {"disabled: disable", true, disable, true},
        {"disabled: deactivate", true, deactivate, true},
        {"disabled: deactivate parent", true, deactivateParent, true},
        {"disabled: disable and enable", true, blink, true},
        {"disabled: destroy", true, destroy, true},
    };
    for (const BindingCase& test : cases) {
        SCOPED_TRACE(test.name);
        Recorder& child = LoadChild();
        const Subscription stream = CountingStream();
        if (test.untilDisabled) {
            // The returned handle is not needed, because binding acts on the subscription that
            // `stream` already refers to.
            stream.AddToUntilDisabled(child);
        } else {
            stream.AddTo(child);
        }
        // Clears what the previous case counted, up to 2, so the total below belongs to this case
        // alone.
        calls = 0;
        test.act(engine, Find("Parent"), child);
        // Read before the next frame, so an ending that waited for the timer pass would fail here.
        EXPECT_EQ(stream.IsActive(), !test.ends);
        Frame();
        Frame();
        // A surviving stream is called once in each of the two frames, even while its component is
        // disabled or its object inactive.
        EXPECT_EQ(calls, test.ends ? 0 : 2);
        // Ends a stream that survived its case, so later counts do not depend on what loading the
        // next scene does to the old component.
        stream.Dispose();
    }
}

TEST_F(TimerBindingTest, SubscriptionBoundToAnObjectEndsOnlyWithItsDestruction) {
    // The binding is to the child, so this row checks that destroying a parent reaches
    // subscriptions bound further down the tree.
    const auto destroyParent = [](engine::Engine& engine, SceneObject& parent, Recorder&) {
        engine.Destroy(parent);
    };
    const BindingCase cases[] = {
        {"disable a component", false,
         [](engine::Engine&, SceneObject&, Recorder& child) { child.SetEnabled(false); }, false},
        {"deactivate the object", false,
         [](engine::Engine&, SceneObject&, Recorder& child) { child.GetObject().SetActive(false); },
         false},
        {"destroy the component's object at once", false,
         [](engine::Engine& engine, SceneObject&, Recorder& child) {
             // DestroyNow covers the immediate path, next to Destroy in the last row. Nothing
             // after `act` uses `child`, whose object is gone by then.
             engine.DestroyNow(child.GetObject());
         },
         true},
        {"destroy the parent", false, destroyParent, true},
    };
    for (const BindingCase& test : cases) {
        SCOPED_TRACE(test.name);
        Recorder& child = LoadChild();
        // AddTo returns a handle to the same subscription, so starting and binding can be chained.
        const Subscription stream = CountingStream().AddTo(child.GetObject());
        calls = 0;
        test.act(engine, Find("Parent"), child);
        EXPECT_EQ(stream.IsActive(), !test.ends);
        Frame();
        Frame();
        EXPECT_EQ(calls, test.ends ? 0 : 2);
        stream.Dispose();
    }
}

TEST_F(TimerBindingTest, AnObjectBindingCountsAsTheOneBindingAndNamesTheObjectOnFailure) {
    Recorder& child = LoadChild();
    engine::Subscription interval =
        engine.Timers()
            .Every(0.01, [](std::uint64_t) { throw std::runtime_error("no beat"); })
            .AddTo(child.GetObject());
    // The object binding already fills the one place, so a component is refused as well. The
    // interval stays active and still fails in the frame below under the object's name.
    EXPECT_THROW(interval.AddTo(child), std::logic_error);
    Frame();
    EXPECT_FALSE(interval.IsActive());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "interval of object \"Child\" ended by an exception: no beat"));
}

TEST_F(TimerBindingTest, BindingInOnCreateEndsOnlyAtTheFirstDisableAfter) {
    // Declared outside the loading callback because the hook assigns it during Load and the test
    // reads it afterwards.
    Subscription stream;
    Load("S", [&](engine::Scene& scene) {
        Recorder* recorder = &RecorderOf(scene.AddRoot(Node("O", {"r"})));
        recorder->react = [this, &stream, recorder](std::string_view hook) {
            // Other hooks fall through this comparison, so one that arrives after the test body
            // has returned never touches the local `stream`.
            if (hook == "OnCreate") {
                stream = CountingStream().AddToUntilDisabled(*recorder);
            }
        };
    });
    // The steps that follow OnCreate while the scene loads must not be taken for a disable.
    EXPECT_TRUE(stream.IsActive());
    Frame();
    Frame();
    // Two frames give two calls, so loading itself runs no timer pass.
    EXPECT_EQ(calls, 2);

    Find("O").SetActive(false);
    EXPECT_FALSE(stream.IsActive());
    Find("O").SetActive(true);
    // The object is active again in this third frame, yet the count stays at 2.
    Frame();
    EXPECT_FALSE(stream.IsActive()) << "an ended subscription stays ended";
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerBindingTest, BindingToADestroyedComponentEndsAtOnce) {
    Recorder& child = LoadChild();
    engine.Destroy(child.GetObject());
    // A delay of 0.0 would be due in the next pass, so the zero count below can only come from the
    // binding ending the timer. `child` can still be bound to after Destroy.
    const Subscription timer = engine.Timers().After(0.0, [this] { ++calls; }).AddTo(child);
    EXPECT_FALSE(timer.IsActive());
    Frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(TimerBindingTest, BindingTwiceIsRefusedAndKeepsTheFirstBinding) {
    Recorder& child = LoadChild();
    const Subscription stream = CountingStream().AddTo(child);
    EXPECT_THROW(stream.AddToUntilDisabled(child), std::logic_error);
    // Tells the two bindings apart: had the refused one replaced the first, this disable would end
    // the stream and the count would stay at 0.
    child.SetEnabled(false);
    Frame();
    EXPECT_TRUE(stream.IsActive());
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerBindingTest, FailureOfABoundCallbackNamesItsComponent) {
    Recorder& child = LoadChild();
    const Subscription stream =
        engine.Timers()
            .EveryFrame([](std::uint64_t) { throw std::runtime_error("no floor"); })
            .AddTo(child);
    Frame();
    EXPECT_FALSE(stream.IsActive());
    // One line in all: the failure is reported once, not again by the binding.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(
        engine::LogLevel::Error,
        "every-frame stream of " + child.Description() + " ended by an exception: no floor"));
}

TEST_F(TimerBindingTest, QuitEndsEveryTimer) {
    Recorder& child = LoadChild();
    // With a period of 1.0 s this interval has no tick due yet, so it is still waiting when the
    // engine quits.
    const Subscription unbound = engine.Timers().Every(1.0, [this](std::uint64_t) { ++calls; });
    const Subscription bound = CountingStream().AddTo(child);
    engine.Quit();
    // No frame runs after Quit, so both subscriptions must end inside that call, bound or not.
    EXPECT_FALSE(unbound.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(engine.Timers().Count(), 0u);
}

}  // namespace
}  // namespace core_test
