// Pointer dispatch: routing down, drag and up from the hit to the handlers found at
// the press, clicks only on the element that was pressed, polling, its place in the
// frame, and handlers that destroy things or throw.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/ui/PointerInput.h"
#include "engine/ui/UserInterface.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;

/// Writes "Start" once, then on every update what polling code reads of the pointer.
class Poller : public engine::Component {
  public:
    // Keeps a reference, so the log must outlive the component.
    explicit Poller(Log& log) : log(log) {}

    void OnStart() override { log.push_back("Start"); }
    void OnUpdate() override {
        const engine::PointerInput& pointer = GetEngine().Ui().Pointer();
        // The words are independent flags in a fixed order: a press and release within one frame
        // gives "down up at", without "held".
        log.push_back(std::string(pointer.WentDownThisFrame() ? "down " : "") +
                      (pointer.IsHeld() ? "held " : "") + (pointer.WentUpThisFrame() ? "up " : "") +
                      "at " + Point(pointer.Position()));
    }

  private:
    Log& log;
};

/// Handles clicks only.
class ClickOnly : public engine::Component, public engine::PointerClickHandler {
  public:
    explicit ClickOnly(Log& log) : log(log) {}
    // Logs no position, unlike the Pad entries, and "child." marks which object took the click.
    void OnPointerClick(const engine::PointerEvent&) override { log.push_back("child.Click"); }

  private:
    Log& log;
};

class PointerInputTest : public UiTest {
  protected:
    /// Canvas { Back, A [pad a] { Inner }, Other }
    void BuildPads() {
        engine::SceneObject& canvas = AddCanvas("Canvas");
        AddImage(canvas, "Back", {{0, 0}, {720, 1280}});
        // Covers 100 to 300 on both axes. Inner, placed relative to it, covers 150 to 200 and has
        // no handler, so a press there has to find the Pad on its parent.
        a = &AddImage(canvas, "A", {{100, 100}, {200, 200}});
        a->AddComponent<Pad>(log, "a");
        AddImage(*a, "Inner", {{50, 50}, {50, 50}});
        other = &AddImage(canvas, "Other", {{400, 400}, {100, 100}});
    }
    // Requires the object to have a Pad, since the pointer is dereferenced unchecked.
    Pad& PadOf(engine::SceneObject& object) { return *object.GetComponent<Pad>(); }

    // Lies inside Inner, so it tests bubbling as well as the hit.
    static constexpr glm::vec2 onInner{160, 160};
    static constexpr glm::vec2 onOther{450, 450};
    engine::SceneObject* a = nullptr;
    engine::SceneObject* other = nullptr;
};

// The drag and the release happen over Other, yet the Pad that took the press gets both. The drag
// step is 450 - 160 = 290 on each axis. No click follows, because the release is on another
// element.
TEST_F(PointerInputTest, DownDragAndUpGoToTheHandlerThatTookThePressWhereverThePointerGoes) {
    BuildPads();
    Pointer().Press(onInner);
    Pointer().Move(onOther);
    Pointer().Release(onOther);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.Down 160,160", "a.Drag 450,450 by 290,290 from 160,160",
                                    "a.Up 450,450"));
}

TEST_F(PointerInputTest, AClickNeedsTheReleaseOnTheElementThatWasPressed) {
    BuildPads();
    struct Case {
        const char* name;
        glm::vec2 press;
        glm::vec2 release;
        Log expected;
    };
    // The point 120,120 is inside A but outside Inner, and it still clicks because press and
    // release lead to the same handler. The point 710,1270 lies outside A, so only the up arrives.
    // A press on Other finds no handler, so the later release over Inner sends nothing to the Pad.
    const Case cases[] = {
        {"same child", onInner, {170, 170}, {"a.Down 160,160", "a.Up 170,170", "a.Click 170,170"}},
        {"from child to parent",
         onInner,
         {120, 120},
         {"a.Down 160,160", "a.Up 120,120", "a.Click 120,120"}},
        {"onto another element", onInner, onOther, {"a.Down 160,160", "a.Up 450,450"}},
        {"off every element", onInner, {710, 1270}, {"a.Down 160,160", "a.Up 710,1270"}},
        {"pressed elsewhere", onOther, onInner, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pointer().Press(c.press);
        Pointer().Release(c.release);
        Frame();
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(PointerInputTest, EachKindBubblesToTheNearestHandlerOfThatKind) {
    BuildPads();
    engine::SceneObject& inner = *a->Find("Inner");
    // The child now handles clicks but not presses, so down and up still go to the parent. The
    // click stops at the child, which is why no "a.Click" is logged.
    inner.AddComponent<ClickOnly>(log);
    Tap(onInner);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.Down 160,160", "a.Up 160,160", "child.Click"));
}

TEST_F(PointerInputTest, PollingSeesThisFramesActionsDispatchedBeforeStartAndUpdate) {
    BuildPads();
    Pointer().Press(onInner);
    // Created after the press was queued and before the frame, so its first update still sees the
    // press as new.
    AddCanvas("Polling").AddComponent<Poller>(log);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.Down 160,160", "Start", "down held at 160,160"));

    // A frame without new actions: the pointer stays held, but the down flag is gone.
    Frame();
    Pointer().Move(onOther);
    Frame();
    Pointer().Release(onOther);
    Frame();
    // One more idle frame, to show that the up flag lasts a single frame.
    Frame();
    EXPECT_THAT(Take(),
                ElementsAre("held at 160,160", "a.Drag 450,450 by 290,290 from 160,160",
                            "held at 450,450", "a.Up 450,450", "up at 450,450", "at 450,450"));

    // A press and a release in one frame, as a script's tap: it clicks and nothing is held.
    Tap(onInner);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.Down 160,160", "a.Up 160,160", "a.Click 160,160",
                                    "down up at 160,160"));
}

TEST_F(PointerInputTest, APressWhileHeldReleasesFirstAndActionsQueuedByHandlersWait) {
    BuildPads();
    other->AddComponent<Pad>(log, "o");
    // Queues a release from inside dispatch. It must wait for the next frame instead of being
    // handled in the current one.
    PadOf(*other).react = [this](std::string_view kind) {
        if (kind == "Down") {
            Pointer().Release(onOther);
        }
    };
    Pointer().Press(onInner);
    // The pointer is still held, so this press first ends the earlier one. The Pad on A gets its
    // up at the new position, and no click, since that point is over Other.
    Pointer().Press(onOther);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.Down 160,160", "a.Up 450,450", "o.Down 450,450"));
    // The release queued by the handler has not been dispatched yet, so the pointer counts as held
    // until the next frame.
    EXPECT_TRUE(Pointer().IsHeld());
    Frame();
    EXPECT_THAT(Take(), ElementsAre("o.Up 450,450", "o.Click 450,450"));
    EXPECT_FALSE(Pointer().IsHeld());
}

TEST_F(PointerInputTest, AHandlerMayDestroyOrHideThePressedObject) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&, engine::SceneObject&)> act;
    };
    // Immediate and deferred destruction, loss of the parent, and mere deactivation must all cut
    // the object off from the rest of the press.
    const Case cases[] = {
        {"destroy now", [](engine::Engine& e, engine::SceneObject& o) { e.DestroyNow(o); }},
        {"destroy", [](engine::Engine& e, engine::SceneObject& o) { e.Destroy(o); }},
        {"destroy the canvas now",
         [](engine::Engine& e, engine::SceneObject& o) { e.DestroyNow(*o.GetParent()); }},
        {"deactivate", [](engine::Engine&, engine::SceneObject& o) { o.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a fresh canvas for each case and points the fixture's members at the new objects.
        BuildPads();
        engine::SceneObject& pressed = *a;
        PadOf(pressed).react = [&](std::string_view kind) {
            if (kind == "Down") {
                c.act(engine, pressed);
            }
        };
        Pointer().Press(onInner);
        Pointer().Move(onOther);
        // Released over the pressed spot on purpose: without the handler's action this would give
        // an up and a click.
        Pointer().Release(onInner);
        Frame();
        EXPECT_THAT(Take(), ElementsAre("a.Down 160,160"));
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
        // Cleans up before the next case builds its canvas. The case that destroys the canvas
        // finds nothing here.
        if (engine::SceneObject* left = engine.Scenes().GetActiveScene()->Find("Canvas")) {
            engine.DestroyNow(*left);
        }
    }
}

TEST_F(PointerInputTest, AThrowingHandlerLogsOneErrorAndDispatchGoesOn) {
    BuildPads();
    // Set before the second Pad is added, so there is no doubt which one throws.
    PadOf(*a).react = [](std::string_view kind) {
        if (kind == "Down") {
            throw std::runtime_error("boom");
        }
    };
    a->AddComponent<Pad>(log, "second");
    Tap(onInner);
    Frame();
    // The second Pad on the same object still gets the down. The one that threw stays in the press
    // and receives its up and click.
    EXPECT_THAT(Take(),
                ElementsAre("a.Down 160,160", "second.Down 160,160", "a.Up 160,160",
                            "second.Up 160,160", "a.Click 160,160", "second.Click 160,160"));
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "A (ui_test::Pad) OnPointerDown: boom"));
}

TEST_F(PointerInputTest, APressOnNoElementStillCountsForPolling) {
    AddCanvas("Polling").AddComponent<Poller>(log);
    // Uses up the "Start" entry and the first poll, so that the log holds just what the tap
    // causes.
    Frame();
    Take();
    Tap({5, 5});
    Frame();
    EXPECT_THAT(Take(), ElementsAre("down up at 5,5"));
    // Nothing is held, so the release moves the polled position to 9,9 without setting the up
    // flag.
    Pointer().Release({9, 9});
    Frame();
    EXPECT_THAT(Take(), ElementsAre("at 9,9")) << "a release without a press is no release";
}

}  // namespace
}  // namespace ui_test
