// The world view projects as the main camera does, hides what is behind it and makes
// nearer things bigger.
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/render/WorldFixture.h"

namespace {

// Checks how a world point turns into pixels, a depth and a size on screen. Most cases place
// points with Ahead(), relative to the fixture's camera, and put them through a WorldView, so the
// expected values follow from the distance; one case off the axis is compared with the camera's
// own projection.
class WorldViewTest : public engine::test::WorldFixture {
  protected:
    // The camera looks along its local -Z, so rotating that unit vector gives the view direction,
    // and a negative distance lands behind the camera.
    glm::vec3 Ahead(float distance) const {
        const engine::Transform& transform = camera->GetTransform();
        return transform.Position() + distance * (transform.Rotation() * glm::vec3(0, 0, -1));
    }
};

TEST_F(WorldViewTest, APointAheadOnTheViewAxisIsAtTheScreenCentre) {
    const std::optional<glm::vec2> point = View().ToScreen(Ahead(10.0f));
    ASSERT_TRUE(point.has_value());
    EXPECT_NEAR(point->x, 360.0f, 1e-3f);
    EXPECT_NEAR(point->y, 640.0f, 1e-3f);
    EXPECT_NEAR(View().Depth(Ahead(10.0f)), 10.0f, 1e-4f);
}

TEST_F(WorldViewTest, PointsBehindTheNearPlaneHaveNoScreenPoint) {
    EXPECT_FALSE(View().ToScreen(Ahead(-3.0f)).has_value());
    // In front of the camera but closer than the near plane, so still without a point.
    EXPECT_FALSE(View().ToScreen(Ahead(camera->nearClip * 0.5f)).has_value());
    EXPECT_EQ(View().PixelsPerUnit(Ahead(-3.0f)), 0.0f);
}

TEST_F(WorldViewTest, HalfTheDistanceIsTwiceTheSize) {
    const engine::WorldView view = View();
    EXPECT_GT(view.PixelsPerUnit(Ahead(5.0f)), 0.0f);
    EXPECT_NEAR(view.PixelsPerUnit(Ahead(5.0f)), 2.0f * view.PixelsPerUnit(Ahead(10.0f)), 1e-3f);
    // One unit across at 10 units spans what the projection of its two ends says.
    const glm::vec3 right = camera->GetTransform().Rotation() * glm::vec3(1, 0, 0);
    // Moving along the camera's own right axis leaves the depth at 10, so only x changes on
    // screen.
    const float spanned = view.ToScreen(Ahead(10.0f) + right)->x - view.ToScreen(Ahead(10.0f))->x;
    EXPECT_NEAR(spanned, view.PixelsPerUnit(Ahead(10.0f)), 1e-2f);
}

TEST_F(WorldViewTest, OffTheAxisItAgreesWithTheCamera) {
    const glm::vec3 world(2.5f, 0.0f, -3.0f);
    const glm::vec3 byCamera = camera->WorldToScreenPoint(world);
    const glm::vec2 byView = *View().ToScreen(world);
    EXPECT_NEAR(byView.x, byCamera.x, 1e-3f);
    EXPECT_NEAR(byView.y, byCamera.y, 1e-3f);
    EXPECT_LT(byView.x, 720.0f);
    EXPECT_GT(byView.x, 360.0f);
}

}  // namespace
