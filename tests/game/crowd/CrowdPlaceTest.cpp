// One place of the crowd: empty when created, then a look picked at random and a
// puff above it; a place filled again keeps its look and may show a second.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "framework/pool/PoolingManager.h"
#include "game/crowd/CrowdPlace.h"
#include "tests/game/DanceFloorFixture.h"
#include "tests/game/crowd/CrowdFloor.h"

namespace {

// Checks one place by filling it directly through SetActiveRandom and then reading which of its
// looks are active. The crowd's table holds just a zero, so the controller leaves the place alone
// and each fill comes from a test. Shown reduces the looks to a single index, which the tests on
// random choice build on. The puff is looked up among the pool's copies, because the place itself
// gives no handle to it.
class SpectatorTest : public dance_test::DanceFloorFixture {
  protected:
    SpectatorTest() : DanceFloorFixture({.children = {dance_test::Crowd(1, {0})}}) {}

    void SetUp() override { BootToLevel(); }

    Game::Spectator& Place() { return *engine.FindFirstActive<Game::Spectator>(); }
    engine::SceneObject& Looks() { return *Place().GetObject().Find("Looks"); }
    /// The index of the one look shown; -1 when none or several are.
    int Shown() {
        int shown = -1;
        for (std::size_t i = 0; i < Looks().ChildCount(); ++i) {
            if (Looks().GetChild(i).IsActiveSelf()) {
                // The second look found gives -2, not -1, so that a third one is not taken for the
                // first. Looks 0, 1 and 2 all shown go 0, -2, -2, and the return turns that into
                // -1.
                shown = shown == -1 ? static_cast<int>(i) : -2;
            }
        }
        return shown < 0 ? -1 : shown;
    }
};

TEST_F(SpectatorTest, StartsEmptyWithEveryLookHidden) {
    EXPECT_FALSE(Place().IsActive());
    for (std::size_t i = 0; i < Looks().ChildCount(); ++i) {
        EXPECT_FALSE(Looks().GetChild(i).IsActiveSelf());
    }
}

TEST_F(SpectatorTest, FillingShowsOneLookAndPlaysAPuffAboveThePlace) {
    Place().GetTransform().SetPosition(glm::vec3(2.0f, 0.5f, -3.0f));
    Place().SetActiveRandom();
    EXPECT_TRUE(Place().IsActive());
    EXPECT_NE(Shown(), -1);
    engine::SceneObject& pool =
        *VX::Managers::MainManager::Instance(engine).PoolingManager().PoolParent();
    const engine::SceneObject* puff = nullptr;
    for (std::size_t i = 0; i < pool.ChildCount(); ++i) {
        const engine::SceneObject& copy = pool.GetChild(i);
        // The pool's parent also holds copies that are not in use, so the name alone would not
        // prove that a puff was played.
        if (copy.GetName() == "Puff" && copy.IsActiveSelf()) {
            puff = &copy;
        }
    }
    ASSERT_NE(puff, nullptr);
    // One unit above the place: y is 0.5 + 1 = 1.5, while x and z stay as set.
    EXPECT_EQ(puff->GetTransform().Position(), glm::vec3(2.0f, 1.5f, -3.0f));
    EXPECT_EQ(puff->GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(puff->GetComponent<engine::ParticleEffect>()->IsPlaying());
}

TEST_F(SpectatorTest, TheLookIsDrawnUniformly) {
    std::array<int, 3> counts{};
    for (int fill = 0; fill < 150; ++fill) {
        Place().SetActiveRandom();
        const int shown = Shown();
        ASSERT_NE(shown, -1) << "one look on an empty place";
        ++counts[static_cast<std::size_t>(shown)];
        // Hidden again because a refill keeps the look already shown. With two looks up Shown
        // would return -1 and stop the test.
        Looks().GetChild(static_cast<std::size_t>(shown)).SetActive(false);
    }
    for (int count : counts) {
        // 150 fills over three looks average 50 each, with a spread of about 6, so 25 leaves a
        // fair draw ample room.
        EXPECT_GT(count, 25) << "about 50 each";
    }
}

TEST_F(SpectatorTest, ARefillKeepsTheLookItHadAndMayAddAnother) {
    Place().SetActiveRandom();
    const int first = Shown();
    ASSERT_NE(first, -1);
    // With uniform draws, a given look is missed by all 50 refills with a chance of (2/3)^50,
    // about two in a billion.
    for (int fill = 0; fill < 50; ++fill) {
        Place().SetActiveRandom();
    }
    EXPECT_TRUE(Looks().GetChild(static_cast<std::size_t>(first)).IsActiveSelf());
    for (std::size_t i = 0; i < Looks().ChildCount(); ++i) {
        EXPECT_TRUE(Looks().GetChild(i).IsActiveSelf()) << "look " << i;
    }
}

class LooklessSpectatorTest : public dance_test::DanceFloorFixture {
  protected:
    // Built by hand because Crowd() gives each of its places looks.
    LooklessSpectatorTest()
        : DanceFloorFixture({.children = {{{"name", "Crowd"},
                                           {"components",
                                            {{{"type", "SpactatorController"},
                                              {"areaData", {{"$asset", "AreaLine"}}}}}},
                                           {"children", {dance_test::Place(1, false)}}}}}) {}
};

TEST_F(LooklessSpectatorTest, APlaceWithoutItsLooksIsNamed) {
    Boot(90);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mainT is not set"));
}

}  // namespace
