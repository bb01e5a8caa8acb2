// The merge takes the three earliest-placed dancers of the first level that has
// three, and puts one of the next level on the lowest empty point.
#include <gtest/gtest.h>

#include "tests/game/FloorFixture.h"

namespace {

using VX::Managers::Events::EventTypes;

struct MergeCase {
    const char* name;
    /// Stored levels of points 0, 1, ...: the floor is placed in point order.
    std::vector<int> stored;
    /// Points of the triple found, anchor first; empty when none is mergeable.
    std::vector<int> triple;
    /// Stored levels of points 0 ... 5 after one RequestMerge.
    std::vector<int> storedAfter;
};

class MergeTest : public FloorFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, MergesOneTriple) {
    const MergeCase& row = GetParam();
    StoreFloor(row.stored);
    StartClub();

    const Game::MergeData found = Floor().FindMergableDancers();
    std::vector<int> foundPoints;
    for (const auto& dancer : found.mergedDancers) {
        foundPoints.push_back(dancer->AssignedPointID());
    }
    if (row.triple.empty()) {
        EXPECT_LT(found.mergedDancers.size(), 3U);
    } else {
        EXPECT_EQ(foundPoints, row.triple);
    }
    EXPECT_EQ(Level::Active(engine).HasMergeableTriple(), !row.triple.empty());
    const std::size_t puffs = Pools().LentCount(VX::Managers::Pool::PoolID::Puff);

    Raise(EventTypes::RequestMerge);

    EXPECT_EQ(StoredLevels(6), row.storedAfter);
    EXPECT_EQ(Pools().LentCount(VX::Managers::Pool::PoolID::Puff),
              puffs + (row.triple.empty() ? 0U : 1U));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTest,
    ::testing::Values(
        // A2 B1 C2 D1 E1 F2: the level-2 triple comes first, though B, D, E would do.
        MergeCase{"PlacementOrderDecides", {2, 1, 2, 1, 1, 2}, {0, 2, 5}, {3, 1, 0, 1, 1, 0}},
        MergeCase{"NoTriple", {1, 1, 2, 2}, {}, {1, 1, 2, 2, -99, -99}},
        MergeCase{"FourOfOneLevel", {1, 1, 1, 1}, {0, 1, 2}, {2, 0, 0, 1, -99, -99}},
        MergeCase{"LowestFreedPoint", {2, 1, 1, 1}, {1, 2, 3}, {2, 2, 0, 0, -99, -99}},
        MergeCase{"TopLevelNeverMerges", {6, 6, 6}, {}, {6, 6, 6, -99, -99, -99}},
        MergeCase{"TopLevelIsPassedOver", {6, 6, 6, 5, 5, 5}, {3, 4, 5}, {6, 6, 6, 6, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorFixture, OneMergeLeavesASecondTripleOnTheFloor) {
    StorePoints({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    StartClub();

    Raise(EventTypes::RequestMerge);

    EXPECT_EQ(LevelsInOrder(), (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(PointsInOrder(), (std::vector<int>{3, 4, 5, 0}));
    EXPECT_TRUE(Level::Active(engine).HasMergeableTriple());
}

class DestroyedDancerTest : public FloorFixture {};

TEST_F(DestroyedDancerTest, ADancerDestroyedOnTheFloorIsPassedOverWhenLookingForATriple) {
    StoreFloor({1, 1, 1, 1});
    StartClub();
    Game::Dancer& first = *Floor().Dancers().front();
    const int destroyedPoint = first.AssignedPointID();
    engine.Destroy(first.GetObject());

    const Game::MergeData found = Floor().FindMergableDancers();

    ASSERT_EQ(found.mergedDancers.size(), 3U);
    for (const auto& dancer : found.mergedDancers) {
        ASSERT_TRUE(dancer);
        EXPECT_NE(dancer->AssignedPointID(), destroyedPoint);
    }
}

TEST_F(DestroyedDancerTest, ATripleFoundBeforeOneOfItsDancersIsDestroyedIsLookedForAgain) {
    StoreFloor({2, 1, 1, 1, 1});
    StartClub();
    ASSERT_EQ(Floor().FindMergableDancers().mergedDancers.size(), 3U);
    engine.Destroy(Floor().Dancers()[2]->GetObject());

    const Game::MergeData found = Floor().FindMergableDancers();

    std::vector<int> points;
    for (const auto& dancer : found.mergedDancers) {
        ASSERT_TRUE(dancer);
        points.push_back(dancer->AssignedPointID());
    }
    EXPECT_EQ(points, (std::vector<int>{1, 3, 4}));
    engine.Destroy(Floor().Dancers()[3]->GetObject());
    EXPECT_FALSE(Level::Active(engine).HasMergeableTriple());
}

}  // namespace
