// The chasing camera: the shake it starts with, a shake about where it was, following an
// anchor without passing it while facing a point, and choosing the anchor.
#include "framework/utility/ChaseCam.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "tests/framework/utility/ComponentFixture.h"

namespace {

using VX::Utility::ChaseCam;

// Places a camera among three fixed objects and samples its position after every frame. The
// objects exist before the camera is placed, because its settings refer to them by name. A camera
// shakes first unless its shake duration is set to 0, so the tests of following do that to start
// moving at once. Bounds are checked per frame, since a jump or an overshoot could be gone by the
// end.
class ChaseCamTest : public ComponentFixture {
  protected:
    ChaseCamTest() {
        AddRoot("Near").GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
        AddRoot("Far").GetTransform().SetLocalPosition({0.0f, 0.0f, -20.0f});
        AddRoot("Target").GetTransform().SetLocalPosition({0.0f, 0.0f, -100.0f});
    }

    // Extra settings are pasted in before the closing brace, so a non-empty text must begin with a
    // comma.
    ChaseCam& Camera(const char* extra = "") {
        return Place<ChaseCam>(std::string(R"({"moveTo": [{"$object": "Near"}, {"$object": "Far"}],
                                               "lookAt": {"$object": "Target"})") +
                                   extra + "}",
                               "Camera");
    }

    static glm::vec3 Where(const ChaseCam& camera) { return camera.GetTransform().Position(); }
};

TEST_F(ChaseCamTest, ItShakesAboutItsAnchorForItsFirstHalfSecond) {
    ChaseCam& camera = Camera();
    const glm::vec3 anchor{5.0f, 0.0f, 0.0f};
    glm::vec3 previous = Where(camera);
    int moves = 0;
    // Half a second is 30 frames: after 29 some duration is left, and two more pass the end
    // whatever the rounding.
    for (int frame = 0; frame < 29; ++frame) {
        Frames(1);
        // 0.7 is the largest offset from the anchor; the small addition allows for float error.
        EXPECT_LE(glm::distance(Where(camera), anchor), 0.7f + 1e-5f) << "frame " << frame;
        moves += Where(camera) != previous ? 1 : 0;
        previous = Where(camera);
    }
    EXPECT_GT(moves, 25) << "a new offset nearly every frame";
    EXPECT_GT(camera.ShakeDuration(), 0.0f);
    Frames(2);
    EXPECT_LE(camera.ShakeDuration(), 0.0f);

    // Following now: steadily closer, no more jumps.
    float distance = glm::distance(Where(camera), anchor);
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        const float next = glm::distance(Where(camera), anchor);
        ASSERT_LE(next, distance + 1e-6f) << "frame " << frame;
        distance = next;
    }
}

// Mode 1 picks the far anchor at z = -20. The target lies on the same line at z = -100, so the
// camera looks straight down negative z throughout.
TEST_F(ChaseCamTest, ItFollowsItsAnchorWithoutPassingItAndFacesItsTarget) {
    ChaseCam& camera = Camera(R"(, "shakeDuration": 0, "cameraMode": 1)");
    float z = Where(camera).z;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        ASSERT_LE(Where(camera).z, z) << "frame " << frame;
        ASSERT_GE(Where(camera).z, -20.0f) << "frame " << frame;
        z = Where(camera).z;
    }
    EXPECT_NEAR(z, -20.0f, 1e-3f);
    const glm::vec3 forward = camera.GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
    const glm::vec3 up = camera.GetTransform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "the world's up without a roll object";
}

TEST_F(ChaseCamTest, AShakeStartsWhereTheCameraIs) {
    ChaseCam& camera = Camera(R"(, "shakeDuration": 0)");
    Frames(30);
    const glm::vec3 before = Where(camera);
    // The camera has to be well away from the anchor, so that a shake about its own position and
    // one about the anchor have different centres.
    ASSERT_GT(glm::distance(before, glm::vec3(5.0f, 0.0f, 0.0f)), 1.0f) << "still on its way";
    camera.Shake();
    for (int frame = 0; frame < 29; ++frame) {
        Frames(1);
        EXPECT_LE(glm::distance(Where(camera), before), 0.7f + 1e-5f) << "frame " << frame;
    }
}

// With two anchors only 0 and 1 are valid, and any other mode leaves the current one. The cases
// run in order on one camera: 2, 7 and -1 report 1 because the first case chose it.
TEST_F(ChaseCamTest, OnlyAnExistingAnchorCanBeChosen) {
    ChaseCam& camera = Camera();
    const struct {
        int mode;
        int expected;
    } cases[] = {{1, 1}, {2, 1}, {7, 1}, {-1, 1}, {0, 0}};
    for (const auto& c : cases) {
        camera.SetCameraMode(c.mode);
        EXPECT_EQ(camera.CameraMode(), c.expected) << "mode " << c.mode;
    }
}

}  // namespace
