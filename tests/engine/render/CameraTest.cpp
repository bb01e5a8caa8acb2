// The main camera's choice and its projection of world points to screen pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"

namespace {

// Cameras are placed in an empty scene, and the tests check where they project world points and
// which of them counts as the main one. The expected pixels rest on a screen of 720 by 1280, a
// vertical view of 60 degrees and an origin at the bottom left with y pointing up. The third
// coordinate is the distance along the view axis, negative behind the camera. The tests with
// tables of poses and offsets build on the same fixture as the single ones.
constexpr float tolerance = 1e-3f;

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        // The scene must be registered before it can be loaded, and it must be loaded because
        // AddCamera puts its objects into the active scene. The empty function leaves it without
        // any camera.
        engine.Scenes().Register("World", "World", [](engine::Scene&) {});
        engine.Scenes().LoadScene("World");
    }

    engine::Camera& AddCamera(const std::string& name, bool isMain = true) {
        // The scene takes ownership of the object, so the returned camera is valid only while the
        // scene keeps it.
        engine::SceneObject& object =
            engine.Scenes().GetActiveScene()->AddRoot(std::make_unique<engine::SceneObject>(name));
        auto& camera = object.AddComponent<engine::Camera>();
        camera.isMain = isMain;
        return camera;
    }

    // The tolerance applies to pixels and distance alike. Near 1280 neighbouring floats are about
    // 0.00012 apart, so 0.001 allows for roughly eight steps of rounding.
    static void ExpectPoint(const glm::vec3& actual, const glm::vec3& expected) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
};

struct Pose {
    const char* name;
    glm::vec3 position;
    /// Euler angles in degrees.
    glm::vec3 rotation;
};

class CameraPoseTest : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraPoseTest, APointOnTheViewAxisIsAtTheScreenCentreAtItsDistance) {
    engine::Camera& camera = AddCamera("Camera");
    camera.GetTransform().SetLocalPosition(GetParam().position);
    camera.GetTransform().SetLocalEulerAngles(GetParam().rotation);
    // A camera looks along its own negative z axis, so its rotation turns that axis into the view
    // direction.
    const glm::vec3 forward = camera.GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);

    const glm::vec3 ahead = GetParam().position + 7.5f * forward;
    ExpectPoint(camera.WorldToScreenPoint(ahead), {360.0f, 640.0f, 7.5f});
    // The camera's own up and right lead to the top and right edges at any pose.
    const glm::vec3 up = camera.GetTransform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 right = camera.GetTransform().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // At distance 7.5 half the view is 7.5 tan 30 = 4.33 units high and, times 720 / 1280, 2.44
    // units wide.
    const float halfHeight = 7.5f * std::tan(glm::radians(30.0f));
    ExpectPoint(camera.WorldToScreenPoint(ahead + halfHeight * up), {360.0f, 1280.0f, 7.5f});
    ExpectPoint(camera.WorldToScreenPoint(ahead + halfHeight * 720.0f / 1280.0f * right),
                {720.0f, 640.0f, 7.5f});
    const glm::vec3 behind = GetParam().position - 2.0f * forward;
    // Only the distance is checked here; the pixels of a point behind the camera are left open.
    EXPECT_NEAR(camera.WorldToScreenPoint(behind).z, -2.0f, tolerance);
}

// The last argument names each case after its pose, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Poses, CameraPoseTest,
                         ::testing::Values(Pose{"AtTheOrigin", {0, 0, 0}, {0, 0, 0}},
                                           Pose{"AboveTheFloor", {0, 9, 12}, {-37, 0, 0}},
                                           Pose{"TurnedAndRolled", {3, -2, 5}, {10, 120, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Offset {
    const char* name;
    /// In the camera's own axes, at distance 10 in front of it.
    float right;
    float up;
    glm::vec2 screen;
};

class CameraOffsetTest : public CameraTest, public ::testing::WithParamInterface<Offset> {};

// At distance 10 with a vertical view of 60 degrees, half the screen height spans
// 10 tan 30 units; half its width spans that times the aspect 720 / 1280.
TEST_P(CameraOffsetTest, AnOffsetPointMapsAsThePerspectiveSays) {
    engine::Camera& camera = AddCamera("Camera");
    // The camera stands unrotated at the origin, so its axes are those of the world and z = -10 is
    // 10 units ahead.
    const glm::vec3 world(GetParam().right, GetParam().up, -10.0f);
    ExpectPoint(camera.WorldToScreenPoint(world),
                {GetParam().screen.x, GetParam().screen.y, 10.0f});
}

// About 5.77 and 3.25 units. They are defined before the table below, which uses them, because
// variables of one file are initialised in order.
const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
const float halfWidth = halfHeight * 720.0f / 1280.0f;

// Half of an offset covers half the way to the edge: 360 - 180 = 180 across and 640 + 320 = 960
// up.
INSTANTIATE_TEST_SUITE_P(
    Offsets, CameraOffsetTest,
    ::testing::Values(Offset{"TopEdge", 0, halfHeight, {360, 1280}},
                      Offset{"BottomEdge", 0, -halfHeight, {360, 0}},
                      Offset{"RightEdge", halfWidth, 0, {720, 640}},
                      Offset{"LeftEdge", -halfWidth, 0, {0, 640}},
                      Offset{"HalfWayUpAndLeft", -halfWidth / 2, halfHeight / 2, {180, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, TheFieldOfViewScalesTheProjection) {
    engine::Camera& camera = AddCamera("Camera");
    // At 60 degrees the same point would land near 1749, well above the top edge.
    camera.fieldOfView = 90.0f;
    // tan 45 = 1: a point as far up as it is away is at the top edge.
    ExpectPoint(camera.WorldToScreenPoint({0.0f, 4.0f, -4.0f}), {360.0f, 1280.0f, 4.0f});
}

TEST_F(CameraTest, TheProjectionFollowsAResizeOfTheScreen) {
    engine::Camera& camera = AddCamera("Camera");
    // The camera exists before the resize, so it has to pick up the new size by itself. 1080 by
    // 1920 has the old aspect, so halfHeight still reaches the top edge.
    engine.Ui().GetScreen().SetSize(1080, 1920);
    ExpectPoint(camera.WorldToScreenPoint({0.0f, 0.0f, -3.0f}), {540.0f, 960.0f, 3.0f});
    ExpectPoint(camera.WorldToScreenPoint({0.0f, halfHeight, -10.0f}), {540.0f, 1920.0f, 10.0f});

    // Landscape: the vertical view stays, so the same point reaches further across.
    engine.Ui().GetScreen().SetSize(1280, 720);
    // 5.77 * 1280 / 720 is about 10.26 units, against 3.25 in portrait.
    const float wideHalfWidth = halfHeight * 1280.0f / 720.0f;
    ExpectPoint(camera.WorldToScreenPoint({wideHalfWidth, 0.0f, -10.0f}), {1280.0f, 360.0f, 10.0f});
}

TEST_F(CameraTest, APointInTheCamerasPlaneStaysFinite) {
    engine::Camera& camera = AddCamera("Camera");
    // The distance is 0 here, and a plain perspective division would give infinity. Only finite
    // pixels are asked for, not particular ones.
    const glm::vec3 point = camera.WorldToScreenPoint({1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(point.x));
    EXPECT_TRUE(std::isfinite(point.y));
    EXPECT_EQ(point.z, 0.0f);
}

TEST_F(CameraTest, WithoutAMainCameraThereIsNone) {
    EXPECT_EQ(engine::Camera::Main(engine), nullptr);
    AddCamera("Side", false);
    EXPECT_EQ(engine::Camera::Main(engine), nullptr);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstActiveEnabledOneMarkedMain) {
    engine::Camera& side = AddCamera("Side", false);
    // The inactive and the disabled camera are added before First, so a search that ignored either
    // state would return the wrong one.
    engine::Camera& inactive = AddCamera("Inactive");
    engine::Camera& disabled = AddCamera("Disabled");
    engine::Camera& first = AddCamera("First");
    engine::Camera& second = AddCamera("Second");
    inactive.GetObject().SetActive(false);
    disabled.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(engine), &first);

    first.GetObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(engine), &second);
    // Side was added first of all, so marking it puts it ahead of Second. The choice thus follows
    // the current state and is not kept from an earlier call.
    side.isMain = true;
    EXPECT_EQ(engine::Camera::Main(engine), &side);
}

TEST_F(CameraTest, CamerasUnderAnInactiveParentDoNotCount) {
    engine::Camera& parentCamera = AddCamera("Rig", false);
    engine::SceneObject& child =
        parentCamera.GetObject().AddChild(std::make_unique<engine::SceneObject>("Eye"));
    auto& eye = child.AddComponent<engine::Camera>();
    eye.isMain = true;
    EXPECT_EQ(engine::Camera::Main(engine), &eye);
    // The child itself stays active and enabled; only its parent's state rules it out.
    parentCamera.GetObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(engine), nullptr);
}

}  // namespace
