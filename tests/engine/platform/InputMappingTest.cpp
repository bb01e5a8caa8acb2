// The one mapping of mouse, fingers and keys both platforms use: what reaches the
// pointer's handlers and the keyboard for each sequence of the player's events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/InputMapping.h"
#include "engine/platform/Keyboard.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

using engine::TouchPhase;

/// One event of the player's: the mouse (finger < 0) or finger `finger`.
struct Event {
    TouchPhase phase;
    std::int64_t finger;
    glm::vec2 at;
    // What `Mouse` or `Finger` must return for this event: true when the pointer took it, false
    // for a button-less move or a finger other than the one held.
    bool taken;
};

// Stays negative so that it cannot meet a finger id: the loop picks `Mouse` over `Finger` by
// comparing with this value alone.
constexpr std::int64_t kMouse = -1;

class InputMappingTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The pad covers the whole 720 x 1280 canvas, so a point of any case lands on it and the
        // cases differ only in what the mapping lets through.
        engine::SceneObject& canvas = AddCanvas("Canvas");
        AddImage(canvas, "Back", {{0, 0}, {720, 1280}}).AddComponent<Pad>(log, "pad");
    }
};

TEST_F(InputMappingTest, TheLeftButtonAndTheFirstFingerDownAreThePointer) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<std::string> delivered;
    };
    const std::vector<Case> cases = {
        {"a mouse drag",
         {{TouchPhase::Down, kMouse, {10, 20}, true},
          {TouchPhase::Move, kMouse, {30, 20}, true},
          {TouchPhase::Up, kMouse, {30, 40}, true}},
         {"pad.Down 10,20", "pad.Drag 30,20 by 20,0 from 10,20", "pad.Up 30,40",
          "pad.Click 30,40"}},
        {"the mouse moving with no button held",
         {{TouchPhase::Move, kMouse, {30, 20}, false}, {TouchPhase::Up, kMouse, {30, 20}, false}},
         {}},
        {"a second finger while the first is down",
         {{TouchPhase::Down, 7, {100, 100}, true},
          {TouchPhase::Down, 8, {500, 500}, false},
          {TouchPhase::Move, 8, {400, 400}, false},
          {TouchPhase::Move, 7, {110, 100}, true},
          {TouchPhase::Up, 8, {400, 400}, false},
          {TouchPhase::Up, 7, {120, 100}, true}},
         {"pad.Down 100,100", "pad.Drag 110,100 by 10,0 from 100,100", "pad.Up 120,100",
          "pad.Click 120,100"}},
        {"a finger down again once the first has lifted",
         {{TouchPhase::Down, 7, {100, 100}, true},
          {TouchPhase::Up, 7, {100, 100}, true},
          {TouchPhase::Down, 8, {200, 300}, true},
          {TouchPhase::Up, 8, {200, 300}, true}},
         {"pad.Down 100,100", "pad.Up 100,100", "pad.Click 100,100", "pad.Down 200,300",
          "pad.Up 200,300", "pad.Click 200,300"}},
        {"a finger that was never down", {{TouchPhase::Move, 3, {5, 5}, false}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mapping for each case, as it remembers which finger is held: one left over from an
        // earlier case would turn the next first finger away.
        engine::InputMapping mapping;
        for (const Event& event : c.events) {
            const bool taken = event.finger == kMouse
                                   ? mapping.Mouse(Pointer(), event.phase, event.at)
                                   : mapping.Finger(Pointer(), event.phase, event.finger, event.at);
            EXPECT_EQ(taken, event.taken);
        }
        // One frame runs after all of a case's events, so the lines compared below show that none
        // was lost or merged. For the mouse drag, Down at 10,20 and Move to 30,20 must give "by
        // 20,0 from 10,20".
        Frame();
        EXPECT_EQ(Take(), c.delivered);
    }
}

TEST_F(InputMappingTest, EscapeAndF3AreTheKeysTheGameAnswersTo) {
    engine::Keyboard& keyboard = engine.Keyboard();
    EXPECT_TRUE(engine::InputMapping::KeyDown(keyboard, "Escape"));
    EXPECT_FALSE(engine::InputMapping::KeyDown(keyboard, "F4"));
    EXPECT_FALSE(engine::InputMapping::KeyDown(keyboard, "escape")) << "names match exactly";
    EXPECT_FALSE(engine::InputMapping::KeyDown(keyboard, ""));
    // A key handed over by `KeyDown` shows in `WentDown` only after the next `BeginFrame`, and for
    // that one frame. Escape is therefore seen here and gone after the second `BeginFrame`, which
    // brings F3 instead.
    keyboard.BeginFrame();
    EXPECT_TRUE(keyboard.WentDown(engine::Key::Escape));
    EXPECT_FALSE(keyboard.WentDown(engine::Key::F3));
    EXPECT_TRUE(engine::InputMapping::KeyDown(keyboard, "F3"));
    keyboard.BeginFrame();
    EXPECT_FALSE(keyboard.WentDown(engine::Key::Escape));
    EXPECT_TRUE(keyboard.WentDown(engine::Key::F3));
}

}  // namespace
}  // namespace ui_test
