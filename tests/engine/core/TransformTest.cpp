// World poses through a parent chain that moves, turns and scales, and setting
// a world pose back through the same chain.
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/core/SceneObject.h"

namespace {

constexpr float tolerance = 1e-4f;

class TransformTest : public testing::Test {
  protected:
    TransformTest() {
        root.GetTransform().SetLocalPosition({10, 0, 0});
        root.GetTransform().SetLocalEulerAngles({0, 0, 90});
        root.GetTransform().SetLocalScale({2, 2, 2});
        // A holder at the origin in between changes nothing.
        engine::SceneObject& holder =
            root.AddChild(std::make_unique<engine::SceneObject>("Holder"));
        middle = &holder.AddChild(std::make_unique<engine::SceneObject>("Middle"));
        middle->GetTransform().SetLocalPosition({1, 0, 0});
        middle->GetTransform().SetLocalScale({1, 3, 1});
        leaf = &middle->AddChild(std::make_unique<engine::SceneObject>("Leaf"));
        leaf->GetTransform().SetLocalPosition({0, 1, 0});
    }

    engine::SceneObject root{"Root"};
    engine::SceneObject* middle = nullptr;
    engine::SceneObject* leaf = nullptr;
};

TEST_F(TransformTest, WorldPositionFollowsEveryParentsMoveTurnAndScale) {
    // Middle: 10 + 2 * (turned 90 degrees) (1, 0) = (10, 2). Leaf: its (0, 1) scaled by 3 on y
    // and by 2, then turned: (-6, 0) from the middle.
    EXPECT_LT(glm::distance(middle->GetTransform().Position(), glm::vec3(10, 2, 0)), tolerance);
    EXPECT_LT(glm::distance(leaf->GetTransform().Position(), glm::vec3(4, 2, 0)), tolerance);
    EXPECT_LT(glm::distance(leaf->GetTransform().LossyScale(), glm::vec3(2, 6, 2)), tolerance);
}

TEST_F(TransformTest, SettingAWorldPoseComesBackAsThatPose) {
    engine::Transform& transform = leaf->GetTransform();
    transform.SetPosition({-3, 7, 5});
    EXPECT_LT(glm::distance(transform.Position(), glm::vec3(-3, 7, 5)), tolerance);

    const glm::quat wanted = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    transform.SetRotation(wanted);
    EXPECT_GT(std::abs(glm::dot(transform.Rotation(), wanted)), 1 - tolerance);
    EXPECT_LT(glm::distance(transform.Position(), glm::vec3(-3, 7, 5)), tolerance)
        << "turning in place does not move";
}

}  // namespace
