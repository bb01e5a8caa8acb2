// The on-screen controls on the test data: the invisible joystick over the
// screen, driven through the engine's pointer, and the swerve drag.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UserInterface.h"
#include "framework/FrameworkFixture.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/input/Joystick.h"
#include "framework/input/SwerveInput.h"

namespace {

using VX::InputSystem::Joystick;
using VX::InputSystem::SwerveInput;
using VX::Managers::MainManager;
using VX::Managers::Events::EventArgs;
using VX::Managers::Events::EventTypes;
using VX::Managers::Events::SimpleCallback;
using VX::Managers::Events::Vector3Args;

/// What the controls raised, in order: "start", "drag" or "finish" with the axes.
struct Raised {
    std::vector<std::pair<std::string, glm::vec3>> events;

    void Start(EventArgs* args) { Note("start", args); }
    void Drag(EventArgs* args) { Note("drag", args); }
    void Finish(EventArgs* args) { Note("finish", args); }

  private:
    // The cast gives null for null arguments or for another type. The ASSERT then leaves only this
    // method, so the event is missing from the list and the size checks of the tests fail as well.
    void Note(std::string kind, EventArgs* args) {
        auto* axes = dynamic_cast<Vector3Args*>(args);
        ASSERT_NE(axes, nullptr);
        events.emplace_back(std::move(kind), glm::vec3(axes->x, axes->y, axes->z));
    }
};

// Most tests move the engine's pointer and step a frame, then read what the joystick raised from
// `raised`. The swerve test calls the control's handlers itself and so needs no frames.
class InputControlTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        Boot();
        auto& bus = MainManager::Instance(engine).EventManager();
        bus.Register(EventTypes::OnHoldStart, SimpleCallback(&raised, &Raised::Start), false);
        // The drag has its own registration call, separate from the two hold events.
        bus.RegisterOnStationary(SimpleCallback(&raised, &Raised::Drag), false);
        bus.Register(EventTypes::OnHoldFinish, SimpleCallback(&raised, &Raised::Finish), false);
        joystick = engine.FindFirstActive<Joystick>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(joystick, nullptr);
    }

    // Touches land above the menu panel, which covers the lower 40% of the screen.
    void Press(float x, float y) {
        // The pointer change is handled in the frame stepped after it. With one frame for each
        // change, a press followed by a drag gives exactly two events.
        engine.Ui().Pointer().Press({x, y});
        Steps(1);
    }
    void Drag(float x, float y) {
        engine.Ui().Pointer().Move({x, y});
        Steps(1);
    }
    void Release(float x, float y) {
        engine.Ui().Pointer().Release({x, y});
        Steps(1);
    }

    Raised raised;
    Joystick* joystick = nullptr;
};

// The input area is 720 by 1280, and each axis is clamped on its own: (-50, 2000) becomes (0,
// 1280) and (900, -1) becomes (720, 0).
TEST_F(InputControlTest, ScreenPointsBecomeInputAreaPointsClampedToTheArea) {
    const std::pair<glm::vec2, glm::vec2> cases[] = {
        {{360, 640}, {360, 640}},
        {{-50, 2000}, {0, 1280}},
        {{900, -1}, {720, 0}},
    };
    for (const auto& [screen, area] : cases) {
        EXPECT_EQ(joystick->ScreenPosToCanvasPos(screen), area) << screen.x << ", " << screen.y;
    }
}

// The range is 75 units. A drag of 150 is twice that and is cut to length 1, while 37.5 upwards
// gives 0.5.
TEST_F(InputControlTest, ADragBeyondTheRangeGivesFullDeflection) {
    Press(360, 640);
    Drag(510, 640);
    ASSERT_EQ(raised.events.size(), 2u);
    EXPECT_EQ(raised.events[0].first, "start");
    EXPECT_EQ(raised.events[1].first, "drag");
    EXPECT_FLOAT_EQ(glm::length(raised.events[1].second), 1.0f);
    EXPECT_FLOAT_EQ(raised.events[1].second.x, 1.0f);
    EXPECT_EQ(joystick->StartPoint(), glm::vec2(360, 640)) << "a fixed base stays put";

    Drag(360, 677.5f);
    EXPECT_FLOAT_EQ(raised.events.back().second.y, 0.5f) << "half the range, half the axis";
}

// The finger is 200 from the base and the range is 75, so the base is pulled along to 560 - 75 =
// 485. The axes stay at full length.
TEST_F(InputControlTest, AMoveableBaseFollowsTheFingerAtTheRangesDistance) {
    joystick->moveable = true;
    Press(360, 640);
    Drag(560, 640);
    EXPECT_EQ(joystick->StartPoint(), glm::vec2(485, 640));
    EXPECT_FLOAT_EQ(glm::length(joystick->InputData()), 1.0f);
}

// The drag leaves the axes away from zero. The finish and the next start must both carry zeros, or
// the old direction would reach the next touch.
TEST_F(InputControlTest, ReleasingAndTouchingAgainStartsWithZeroAxes) {
    Press(100, 700);
    Drag(150, 720);
    Release(150, 720);
    Press(400, 900);
    ASSERT_EQ(raised.events.size(), 4u);
    EXPECT_EQ(raised.events[2], (std::pair<std::string, glm::vec3>{"finish", glm::vec3(0)}));
    EXPECT_EQ(raised.events[3], (std::pair<std::string, glm::vec3>{"start", glm::vec3(0)}));
}

TEST_F(InputControlTest, AControlWithInputOffTakesNoTouches) {
    joystick->SetInput(false);
    Press(360, 640);
    EXPECT_TRUE(raised.events.empty());
    joystick->SetInput(true);
    // Only this touch is counted: the one made while input was off is dropped and not raised
    // later.
    Press(360, 640);
    EXPECT_EQ(raised.events.size(), 1u);
}

TEST_F(InputControlTest, AnAnimatedJoystickShowsAndHidesInRealTime) {
    joystick->showGraphics = true;
    joystick->animated = true;
    joystick->showDuration = 0.2f;
    // Called again after the fields have changed, so that the base takes its hidden scale at once,
    // before any frame.
    joystick->Initialize();
    engine::SceneObject& background = *joystick->GetObject().Find("Background");
    auto& group = *background.GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(background.GetTransform().LocalScale(), glm::vec3(0.0f)) << "hidden until touched";

    // With game time stopped, only an animation that runs on real time can still move.
    engine.GetClock().SetTimeScale(0);
    Press(200, 800);
    // With the frame stepped by Press, the alpha is read after 7 frames and again after 17. The
    // 0.2 seconds of `showDuration` end between the two.
    Steps(6);
    EXPECT_GT(group.Alpha(), 0.0f);
    EXPECT_LT(group.Alpha(), 1.0f) << "still showing";
    Steps(10);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(background.GetTransform().LocalScale(), glm::vec3(1.0f));
    // Local positions count from the middle of the 720 by 1280 area, so the touch at (200, 800) is
    // expected at (-160, 160).
    EXPECT_NEAR(glm::distance(glm::vec2(background.GetTransform().LocalPosition()),
                              glm::vec2(200 - 360, 800 - 640)),
                0.0f, 1e-3f)
        << "the base sits where the finger went down";

    // The second touch comes four frames into the hide. If the hide were left running beside the
    // new show, the alpha could still end at 0.
    Release(200, 800);
    Steps(3);
    Press(400, 800);
    Steps(20);
    EXPECT_EQ(group.Alpha(), 1.0f) << "a touch during the hide shows it again";
    Release(400, 800);
    Steps(20);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(background.GetTransform().LocalScale(), glm::vec3(0.0f));
}

// The second pair in each call is the movement since the previous call, and the third is the point
// first pressed. Both axes are divided by the width of 720: 360 / 720 * 2 = 1 and -36 / 720 * 2 =
// -0.1.
TEST_F(InputControlTest, SwerveRaisesTheMovementSinceThePreviousStep) {
    engine::SceneObject& object = engine.Scenes()
                                      .GetScene("ManagerScene")
                                      ->AddRoot(std::make_unique<engine::SceneObject>("Swerve"));
    object.AddComponent<engine::Image>();
    auto& swerve = object.AddComponent<SwerveInput>();
    // Across the whole 720-pixel width the axis moves by 2.
    swerve.sensitivity = 2;
    swerve.Initialize();

    swerve.OnPointerDown({{100, 100}, {0, 0}, {100, 100}});
    swerve.OnDrag({{100, 100}, {0, 0}, {100, 100}});
    swerve.OnDrag({{460, 64}, {360, -36}, {100, 100}});
    // The finger rests away from where it went down. The expected zero shows that the axes follow
    // the latest movement and not the distance from the press.
    swerve.OnDrag({{460, 64}, {0, 0}, {100, 100}});
    swerve.OnPointerUp({{460, 64}, {0, 0}, {100, 100}});
    const std::vector<std::pair<std::string, glm::vec3>> expected{
        {"start", glm::vec3(0)}, {"drag", glm::vec3(0)},   {"drag", glm::vec3(1.0f, -0.1f, 0)},
        {"drag", glm::vec3(0)},  {"finish", glm::vec3(0)},
    };
    // The sizes have to match before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(raised.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(raised.events[i].first, expected[i].first) << i;
        EXPECT_NEAR(glm::length(raised.events[i].second - expected[i].second), 0.0f, 1e-6f) << i;
    }
}

}  // namespace
