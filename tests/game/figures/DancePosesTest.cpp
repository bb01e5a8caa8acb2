// Each dance is its own move: unlike Idle and every other dance, moving through its
// cycle, and the same at both ends of the cycle.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/EnumNames.h"
#include "game/figures/DancePoses.h"

namespace {

using Game::DancePose;
using Game::Dances;
using Game::PoseDifference;

/// Visibly different: about six degrees, or three hundredths of the figure's height.
constexpr float visible = 0.1f;
// The cycle is cut into 32 equal steps from 0 to 31/32. Phase 1 is left out because it repeats
// phase 0, which a test below checks by itself.
constexpr int samples = 32;

// Turns a sample number into a phase in [0, 1), so sample 8 gives 0.25. The cast has to come
// before the division: with two ints every sample would give 0.
float Phase(int sample) {
    return static_cast<float>(sample) / samples;
}

/// The largest difference between two moves over the sampled cycle.
template <class A, class B>
float MostApart(A&& a, B&& b) {
    float most = 0.0f;
    for (int i = 0; i < samples; ++i) {
        most = std::max(most, PoseDifference(a(Phase(i)), b(Phase(i))));
    }
    return most;
}

class DancePosesTest : public ::testing::TestWithParam<Dances> {
  protected:
    // The returned function holds its own copy of the dance, so it can be used after Move has
    // returned.
    static auto Move(Dances dance) {
        return [dance](float phase) { return DancePose(dance, phase); };
    }
};

TEST_P(DancePosesTest, DiffersFromIdleAndFromEveryOtherDance) {
    EXPECT_GT(MostApart(Move(GetParam()), Move(Dances::Idle)), visible);
    // The numbers are cast straight to Dances, so Dance1 to Dance10 must keep the values 1 to 10.
    // The dance under test is skipped, since its difference from itself is zero.
    for (int other = 1; other <= 10; ++other) {
        if (static_cast<Dances>(other) != GetParam()) {
            EXPECT_GT(MostApart(Move(GetParam()), Move(static_cast<Dances>(other))), visible)
                << "against Dance" << other;
        }
    }
}

TEST_P(DancePosesTest, MovesThroughTheCycleAndRepeatsIt) {
    const Game::FigurePose start = DancePose(GetParam(), 0.0f);
    // The second move is the start pose held still for the whole cycle, so a dance that never
    // leaves its first pose measures zero here and fails.
    EXPECT_GT(MostApart(Move(GetParam()), [&start](float) { return start; }), visible);
    EXPECT_LT(PoseDifference(start, DancePose(GetParam(), 1.0f)), 1e-4f);
    // Seven whole cycles lie between 0.3 and 7.3. A float near 7.3 has fewer digits left for the
    // fraction, and the tolerance is ten times that of the line above.
    EXPECT_LT(PoseDifference(DancePose(GetParam(), 0.3f), DancePose(GetParam(), 7.3f)), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(EveryDance, DancePosesTest,
                         ::testing::Values(Dances::Dance1, Dances::Dance2, Dances::Dance3,
                                           Dances::Dance4, Dances::Dance5, Dances::Dance6,
                                           Dances::Dance7, Dances::Dance8, Dances::Dance9,
                                           Dances::Dance10),
                         [](const ::testing::TestParamInfo<Dances>& info) {
                             return std::string(engine::EnumName(info.param));
                         });

TEST(DancePosesShapeTest, JumpsLeaveTheFloorAndTheSpinTurnsRound) {
    EXPECT_GT(DancePose(Dances::Dance7, 0.25f).lift, 0.1f);
    EXPECT_EQ(DancePose(Dances::Dance7, 0.0f).lift, 0.0f);
    EXPECT_GT(DancePose(Dances::Dance10, 0.25f).lift, 0.1f);
    EXPECT_NEAR(DancePose(Dances::Dance8, 0.25f).facing, 0.0f, 1e-5f);
    // The facing values match the cosine of one full turn per cycle: 0 at a quarter, -1 at the
    // half.
    EXPECT_NEAR(DancePose(Dances::Dance8, 0.5f).facing, -1.0f, 1e-5f);
    // Idle may sway, but it must stay within the same threshold that each dance has to exceed.
    EXPECT_LT(MostApart([](float phase) { return DancePose(Dances::Idle, phase); },
                        [](float) { return DancePose(Dances::Idle, 0.0f); }),
              visible);
}

}  // namespace
