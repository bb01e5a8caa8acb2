// The view follows the viewpoint enabled last: at once the first time, then gliding
// in real time, also while the game is paused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Viewpoint.h"
#include "engine/render/ViewpointFollower.h"
#include "engine/runtime/Engine.h"

namespace {

// A scene holds one camera with a follower, and the tests add viewpoints and step the engine to
// see which is current and where the camera goes. Adding a viewpoint to an active object enables
// it at once, so the newest one takes over. The camera moves only while Seconds steps the engine.
class ViewpointTest : public ::testing::Test {
  protected:
    ViewpointTest() {
        engine.Scenes().Register("World", "World", [](engine::Scene&) {});
        // The scene has to be loaded before the first Add, which puts its objects into the active
        // scene.
        engine.Scenes().LoadScene("World");
        camera = &Add("Camera").AddComponent<engine::ViewpointFollower>();
        camera->blendTime = 1.0f;
    }

    engine::SceneObject& Add(const std::string& name, const glm::vec3& position = glm::vec3(0)) {
        // The scene owns the object; the caller gets only a reference.
        engine::SceneObject& object =
            engine.Scenes().GetActiveScene()->AddRoot(std::make_unique<engine::SceneObject>(name));
        object.GetTransform().SetPosition(position);
        return object;
    }
    engine::Viewpoint& View(const std::string& name, const glm::vec3& position) {
        return Add(name, position).AddComponent<engine::Viewpoint>();
    }
    glm::vec3 CameraAt() const { return camera->GetTransform().Position(); }
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not
        // lose one: 1/60 gives 1 frame and 0.5 gives 30.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            engine.Step(1.0 / 60.0);
        }
    }

    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::ViewpointFollower* camera = nullptr;
};

TEST_F(ViewpointTest, TheCurrentViewpointIsTheActiveOneEnabledLast) {
    EXPECT_EQ(engine::Viewpoint::Current(engine), nullptr);
    engine::Viewpoint& near = View("Near", {0, 1, 2});
    engine::Viewpoint& far = View("Far", {0, 5, 10});
    EXPECT_EQ(engine::Viewpoint::Current(engine), &far);

    // An inactive object's viewpoint is passed over, and the one enabled before it takes its
    // place. Destroying the object has the same effect below.
    far.GetObject().SetActive(false);
    EXPECT_EQ(engine::Viewpoint::Current(engine), &near);
    far.GetObject().SetActive(true);
    EXPECT_EQ(engine::Viewpoint::Current(engine), &far);
    engine.DestroyNow(far.GetObject());
    EXPECT_EQ(engine::Viewpoint::Current(engine), &near);
}

TEST_F(ViewpointTest, TheCameraJumpsToTheFirstViewThenGlidesInRealTime) {
    View("Near", {0, 1, 2});
    Seconds(1.0 / 60.0);
    EXPECT_EQ(CameraAt(), glm::vec3(0, 1, 2)) << "the first view is taken at once";

    View("Far", {0, 11, 2});
    // Game time stands still from here on, so all further movement must come from real time.
    engine.GetClock().SetTimeScale(0);
    Seconds(0.5);
    const float halfway = glm::distance(CameraAt(), glm::vec3(0, 11, 2));
    EXPECT_GT(halfway, 0.5f) << "still on its way";
    // The way is 10 units long. An even glide would have exactly 5 left at half time, so the
    // camera has to cover more than half by now.
    EXPECT_LT(halfway, 5.0f) << "moving while paused";
    Seconds(0.5);
    // 95% of the way after blendTime.
    EXPECT_NEAR(glm::distance(CameraAt(), glm::vec3(0, 11, 2)), 0.5f, 0.05f);
    Seconds(3);
    EXPECT_LT(glm::distance(CameraAt(), glm::vec3(0, 11, 2)), 1e-3f);
}

}  // namespace
