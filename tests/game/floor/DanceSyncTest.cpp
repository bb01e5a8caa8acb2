// The floor's one start-time rule: a dancer joins at the oldest dancer's moment, and
// on a floor that a merge has just emptied, at the moment the last merged dancer left.
#include <gtest/gtest.h>

#include "game/dance/DanceDataElement.h"
#include "tests/game/FloorFixture.h"

namespace {

using VX::Managers::Events::EventTypes;

struct Joining {
    const char* name;
    /// Stored levels of points 0, 1, ...; the level-1 triple is merged.
    std::vector<int> stored;
    /// The moment the triple is put at before the merge; the others keep theirs.
    float tripleMoment;
    /// Whether a dancer outside the triple stays on the floor and sets the moment.
    bool oldestStays;
};

class DanceSyncTest : public FloorFixture, public ::testing::WithParamInterface<Joining> {};

TEST_P(DanceSyncTest, AMergedDancerJoinsAtTheFloorsMoment) {
    const Joining& row = GetParam();
    StoreFloor(row.stored);
    StartClub();
    Seconds(0.4);
    for (const auto& dancer : Floor().Dancers()) {
        if (dancer->DancerLevel() == 1) {
            dancer->PlayAnimationAtTime(*Floor().GetActiveDanceData(), row.tripleMoment, 1);
        }
    }
    const float oldest = Floor().Dancers().front()->NormalizedTime();
    const float expected = row.oldestStays ? oldest : row.tripleMoment;
    ASSERT_NE(oldest == row.tripleMoment, row.oldestStays) << "the two moments must differ";

    Raise(EventTypes::RequestMerge);

    ASSERT_EQ(LevelsInOrder().back(), 2);
    for (const auto& dancer : Floor().Dancers()) {
        EXPECT_FLOAT_EQ(dancer->NormalizedTime(), expected) << "level " << dancer->DancerLevel();
    }
    EXPECT_FLOAT_EQ(Floor().LastAnimationDuration(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DanceSyncTest,
    ::testing::Values(Joining{"TheMergeEmptiesTheFloor", {1, 1, 1}, 0.7f, false},
                      Joining{"AnOlderDancerStays", {3, 1, 1, 1}, 0.7f, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
