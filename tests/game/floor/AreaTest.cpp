// The floor is rebuilt from the stored dancer points at each level load, whatever
// the store holds, and moves as a whole to the next area on an upgrade.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Viewpoint.h"
#include "engine/runtime/Engine.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "tests/game/FloorFixture.h"

namespace {

using VX::Managers::Events::EventTypes;

// The points are read from the store while the level loads, so each test fills the store before it
// boots or starts the club. Purchases, merges and area changes are then raised as events, and the
// results are read from the dancer list, the active area's points and the stored keys. The dancer
// list is in order of placement, which matches point order only right after a load.
class AreaTest : public FloorFixture {};

TEST_F(AreaTest, FreshStoreStartsWithOneLevelOneDancerOnPointZero) {
    BootToFloor();

    EXPECT_EQ(ActiveArea().GetObject().GetName(), "Area1");
    EXPECT_EQ(ActiveArea().DancerPoses().size(), 6U);
    EXPECT_EQ(LevelsInOrder(), std::vector<int>{1});
    // -99 shows up for points with no stored level: a fresh load writes a key for point 0 and
    // leaves the others alone.
    EXPECT_EQ(StoredLevels(3), (std::vector<int>{1, -99, -99}));
    EXPECT_EQ(ActiveArea().GetEmptyDancerPoint()->PointID, 1);
}

// A point that gets no dancer is missing from levels and points, so these can be shorter than
// stored.
struct StoredFloor {
    const char* name;
    std::vector<int> stored;
    std::vector<int> levels;
    std::vector<int> points;
    /// Stored levels of points 0 ... 3 after the load.
    std::vector<int> storedAfter;
    std::size_t warnings;
};

class StoredFloorTest : public FloorFixture, public ::testing::WithParamInterface<StoredFloor> {};

TEST_P(StoredFloorTest, RebuildsThePoints) {
    const StoredFloor& row = GetParam();
    StoreFloor(row.stored);
    BootToFloor();

    EXPECT_EQ(LevelsInOrder(), row.levels);
    EXPECT_EQ(PointsInOrder(), row.points);
    EXPECT_EQ(StoredLevels(4), row.storedAfter);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), row.warnings);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0U);
}

// In {9, 6} the 9 is above the top level, so it is placed and stored as 6 with one warning, while
// the 6 beside it passes silently. A 0 on point 0 becomes level 1. A negative level places no
// dancer, even on point 0, and stays in the store as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredFloorTest,
    ::testing::Values(
        StoredFloor{"ZeroOnPointZeroStillDances", {0, 2}, {1, 2}, {0, 1}, {1, 2, -99, -99}, 0},
        StoredFloor{
            "NegativeLeavesThePointAlone", {1, 1, -1, 3}, {1, 1, 3}, {0, 1, 3}, {1, 1, -1, 3}, 0},
        StoredFloor{"AboveTheTopPlacesTheTopLevel", {9, 6}, {6, 6}, {0, 1}, {6, 6, -99, -99}, 1},
        StoredFloor{"NegativeOnPointZeroLeavesAnEmptyFloor", {-4}, {}, {}, {-4, -99, -99, -99}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaTest, AnEmptyFloorTakesABoughtDancerAtTheStart) {
    // A negative level is needed to empty point 0, because a 0 there would still place a dancer.
    StorePoints({{0, -1}});
    StartClub();
    Seconds(0.5);

    Raise(EventTypes::OnGirlUpgraded);

    ASSERT_EQ(PointsInOrder(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(Floor().Dancers()[0]->NormalizedTime(), 0.0f);
    EXPECT_EQ(Store().GetInt("DancerPoint0"), 1);
}

TEST_F(AreaTest, EmptyPointIsTheFirstWithoutADancer) {
    // The gap lies between two dancers, so a search that simply went on after the last one would
    // give 3 instead of 1.
    StorePoints({{0, 1}, {1, 0}, {2, 1}});
    BootToFloor();

    EXPECT_EQ(ActiveArea().GetEmptyDancerPoint()->PointID, 1);
}

/// The first point without a dancer, looked for point by point.
Game::DancerPoint* ScannedEmptyPoint(const Game::Area& area) {
    for (const auto& point : area.DancerPoses()) {
        // An empty handle is passed over before it is dereferenced.
        if (point && point->AssignedDancer() == nullptr) {
            return point.Get();
        }
    }
    return nullptr;
}

TEST_F(AreaTest, TheEmptyPointKeepsUpWithDancersComingAndGoing) {
    StorePoints({{0, 1}, {1, 1}, {2, 1}, {3, 2}});
    StartClub();
    const auto expectFound = [&](const char* step) {
        EXPECT_EQ(ActiveArea().GetEmptyDancerPoint(), ScannedEmptyPoint(ActiveArea())) << step;
    };
    expectFound("set up");
    ASSERT_EQ(ActiveArea().GetEmptyDancerPoint()->PointID, 4);
    Raise(EventTypes::OnGirlUpgraded);
    expectFound("bought");
    // Points 0 to 4 now hold levels 1, 1, 1, 2, 1. The merge frees 0, 1 and 2 and puts the new
    // level-2 dancer on 0, which leaves 1 as the lowest free point.
    Raise(EventTypes::RequestMerge);
    expectFound("merged");
    EXPECT_EQ(ActiveArea().GetEmptyDancerPoint()->PointID, 1) << "two of the freed three left";
    Raise(EventTypes::OnGirlUpgraded);
    Raise(EventTypes::OnGirlUpgraded);
    expectFound("two bought");
    // A dancer destroyed on the floor leaves its point free at once, without a word to it.
    Game::Dancer& gone = *Floor().Dancers()[1];
    // The id is read before the destruction, while the dancer can still be asked. The placement
    // order is now 3, 4, 0, 1, 2, so index 1 is the dancer on point 4.
    const int freed = gone.AssignedPointID();
    engine.Destroy(gone.GetObject());
    expectFound("destroyed");
    EXPECT_EQ(ActiveArea().GetEmptyDancerPoint()->PointID, freed);
    Seconds(0.5);
    expectFound("a moment later");
    // Only points 4 and 5 are free, so the first two purchases fill the area and the other four
    // find no place.
    for (int bought = 0; bought < 6; ++bought) {
        Raise(EventTypes::OnGirlUpgraded);
        expectFound("filling up");
    }
    EXPECT_EQ(ActiveArea().GetEmptyDancerPoint(), nullptr) << "every point taken";
}

TEST_F(AreaTest, UpgradeMovesTheSameDancersToTheSamePointsOfTheNextArea) {
    // Point 2 stays empty, so the gap has to carry over to the next area as well.
    StorePoints({{0, 1}, {1, 2}, {3, 1}});
    StartClub();
    const auto before = Floor().Dancers();
    auto& line =
        engine.Assets().Load<VX::GameMechanics::IncrementalIdle::UpgradeItemData>("AreaLine");
    // Levels count from 0, so 1 asks for Area2. It is set before the event, because the floor
    // moves to the area of the line's current level.
    line.currentLevel = 1;

    Raise(EventTypes::OnAreaUpgraded);

    EXPECT_EQ(ActiveArea().GetObject().GetName(), "Area2");
    EXPECT_EQ(ActiveArea().DancerPoses().size(), 9U);
    EXPECT_EQ(Floor().Dancers(), before) << "no dancer is created or removed";
    EXPECT_EQ(Store().GetInt("DancerPoint3"), 1) << "an area change rewrites no key";
    Seconds(0.5);
    for (const auto& dancer : Floor().Dancers()) {
        // DancerPoses is indexed by point id. The dancer keeps its id, but the point found under
        // it now belongs to the new area.
        const auto& point = ActiveArea().DancerPoses()[dancer->AssignedPointID()];
        EXPECT_EQ(point->AssignedDancer(), dancer.Get());
        EXPECT_LT(
            glm::distance(dancer->GetTransform().Position(), point->GetTransform().Position()),
            1e-4f);
    }
    EXPECT_EQ(ActiveArea().GetEmptyDancerPoint()->PointID, 2);
    engine::Viewpoint* view = engine::Viewpoint::Current(engine);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetObject().GetName(), "Viewpoint2");
}

TEST_F(AreaTest, AStoredAreaLevelWithoutAnAreaUsesTheLastOne) {
    Store().SetInt("Arealvl", 12);
    BootToFloor();

    EXPECT_EQ(ActiveArea().GetObject().GetName(), "Area5");
    EXPECT_EQ(engine::Viewpoint::Current(engine)->GetObject().GetName(), "Viewpoint5");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0U);
}

TEST_F(AreaTest, ARestartRebuildsTheFloorFromTheStore) {
    // The dancer bought below takes point 1 but comes last in placement order: 0, 4, 1. The reload
    // places dancers by point instead, giving 0, 1, 4 with levels 2, 1, 3.
    StorePoints({{0, 2}, {4, 3}});
    StartClub();
    Raise(EventTypes::OnGirlUpgraded);
    ASSERT_EQ(PointsInOrder(), (std::vector<int>{0, 4, 1}));

    VX::Managers::Events::EventRunner::LevelRestart(engine);
    // Gives the restart time to load the new level before the floor is read.
    Seconds(3);

    EXPECT_EQ(PointsInOrder(), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(LevelsInOrder(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(ActiveArea().GetEmptyDancerPoint()->PointID, 2)
        << "a reused area starts with its points empty";
}

}  // namespace
