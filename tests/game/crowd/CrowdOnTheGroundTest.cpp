// The crowd on the real club's data stands on the ground in front of the wall in every
// area: the feet of every filled place behind the floor show well below the wall's
// glowing trim, never on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/crowd/CrowdPlace.h"
#include "game/lights/ClubRoom.h"
#include "tests/game/GameFixture.h"

namespace {

/// Pixels of the authored screen between the trim's top and the feet, at the least.
constexpr float clearance = 36.0f;

class CrowdOnTheGroundTest : public GameFixture<>, public ::testing::WithParamInterface<int> {};

TEST_P(CrowdOnTheGroundTest, EveryPlaceBehindTheFloorStandsClearOfTheTrim) {
    Store().SetInt("Arealvl", GetParam());
    Boot(30);
    engine.Ui().Pointer().Press({360, 640});
    engine.Ui().Pointer().Release({360, 640});
    // Every place of the area filled, and the camera at rest on its viewpoint.
    Seconds(3.0);
    const engine::Camera* camera = engine::Camera::Main(engine);
    const auto* room = engine.FindFirstActive<Game::ClubRoom>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(room, nullptr);
    const std::optional<float> wall = room->WallZ();
    ASSERT_TRUE(wall);
    int checked = 0;
    for (const Game::Spectator* place : engine.FindAll<Game::Spectator>(false)) {
        if (!place->IsActive()) {
            continue;
        }
        const glm::vec3 feet = place->GetTransform().Position();
        const float feetY = camera->WorldToScreenPoint(feet).y;
        const float trimY = camera->WorldToScreenPoint({feet.x, room->TrimHeight(), *wall}).y;
        EXPECT_GE(trimY - feetY, clearance) << "a place at " << feet.x << ", " << feet.z;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Areas, CrowdOnTheGroundTest, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace
