// The loop arithmetic on its own: total times, seeking times into loops in uneven steps and
// across exact boundaries, loops that take no time or never end, the yoyo's turn-around, the
// delay, and the snap and completion times the runner relies on.
#include "engine/tween/TweenLoop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// What one Seek should find. `within` counts from the start of the loop and is negative during the
// delay: at 0.1 s of a 0.25 s delay it is -0.15. It is not turned round in a mirrored loop;
// `mirrored` says so instead.
struct Expected {
    std::uint32_t loop;
    double within;
    bool mirrored;
    bool finished;
    /// Where a leaf tween stands and where a sequence's timeline stands; not asked in the delay.
    std::optional<float> progress;
    // In seconds and with the mirroring applied: 0.25 s into a mirrored loop of 1 s stands at
    // 0.75.
    std::optional<double> timeInLoop;
};

struct SeekCase {
    const char* name;
    // Listed as delay, duration of one loop, number of loops and loop type; -1 loops means
    // endless.
    LoopTiming timing;
    /// Seeked one after the other, each from the cursor the last one left.
    std::vector<double> positions;
    // Matches `positions` entry by entry, which the test asserts before it indexes both.
    std::vector<Expected> expected;
};

class SeekTest : public ::testing::TestWithParam<SeekCase> {};

TEST_P(SeekTest, FindsTheLoopAndTheTimeInIt) {
    const SeekCase& c = GetParam();
    ASSERT_EQ(c.positions.size(), c.expected.size());
    // Carried from one position to the next, so a wrong cursor from one Seek also shows up in the
    // later ones.
    LoopCursor cursor = FirstLoop(c.timing);
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
        SCOPED_TRACE("at " + std::to_string(c.positions[i]));
        const Expected& e = c.expected[i];
        const LoopPoint point = Seek(c.timing, cursor, c.positions[i]);
        EXPECT_EQ(point.cursor.loop, e.loop);
        // The loop's start follows from its number: with a delay of 0.5 and loops of 1 s, loop 1
        // starts at 0.5 + 1 * 1 = 1.5.
        EXPECT_NEAR(point.cursor.loopStart, c.timing.delay + e.loop * c.timing.duration, 1e-9);
        EXPECT_NEAR(point.within, e.within, 1e-9);
        EXPECT_EQ(point.mirrored, e.mirrored);
        EXPECT_EQ(point.finished, e.finished);
        // Skipped for positions inside the delay, where the table gives no value.
        if (e.progress) {
            EXPECT_NEAR(Progress(c.timing, point.within, point.mirrored), *e.progress, 1e-6f);
        }
        if (e.timeInLoop) {
            EXPECT_NEAR(TimeInLoop(c.timing, point), *e.timeInLoop, 1e-9);
        }
        // The cursor Seek leaves is the loop the time is in, as PointAt trusts it to be.
        const LoopPoint again = PointAt(c.timing, point.cursor, c.positions[i]);
        EXPECT_NEAR(again.within, point.within, 1e-9);
        EXPECT_EQ(again.mirrored, point.mirrored);
        EXPECT_EQ(again.finished, point.finished);
        cursor = point.cursor;
    }
}

// A time on a boundary counts as the end of the earlier loop: with loops of 0.5 s, 1.0 is 0.5 into
// loop 1, not the start of loop 2. Times past the end stay at the end, so 3.5 in three loops of 1
// s is 1.0 into loop 2. Loops without length finish as soon as the delay is over, in the last loop
// when they are counted and in loop 0 when they are endless.
INSTANTIATE_TEST_SUITE_P(
    Seeks, SeekTest,
    ::testing::Values(SeekCase{"UnevenStepsThroughRestartingLoops",
                               {0.0, 1.0, 3, LoopType::Restart},
                               {0.3, 0.75, 1.6, 2.05, 3.5},
                               {{0, 0.3, false, false, 0.3f, 0.3},
                                {0, 0.75, false, false, 0.75f, 0.75},
                                {1, 0.6, false, false, 0.6f, 0.6},
                                {2, 0.05, false, false, 0.05f, 0.05},
                                {2, 1.0, false, true, 1.0f, 1.0}}},
                      SeekCase{"AnExactBoundaryBelongsToTheLoopItEnds",
                               {0.0, 0.5, 4, LoopType::Restart},
                               {0.0, 0.5, 1.0, 1.5, 2.0},
                               {{0, 0.0, false, false, 0.0f, 0.0},
                                {0, 0.5, false, false, 1.0f, 0.5},
                                {1, 0.5, false, false, 1.0f, 0.5},
                                {2, 0.5, false, false, 1.0f, 0.5},
                                {3, 0.5, false, true, 1.0f, 0.5}}},
                      SeekCase{"LoopsThatTakeNoTimeEndWithTheDelay",
                               {0.25, 0.0, 3, LoopType::Restart},
                               {0.1, 0.25, 2.0},
                               {{0, -0.15, false, false, std::nullopt, std::nullopt},
                                {2, 0.0, false, true, 1.0f, 0.0},
                                {2, 0.0, false, true, 1.0f, 0.0}}},
                      SeekCase{"EndlessLoopsNeverFinishAndAFarJumpIsCountedOut",
                               {0.0, 0.5, -1, LoopType::Restart},
                               {0.2, 9.85, 9.9, 10.0, 10.1},
                               {{0, 0.2, false, false, 0.4f, 0.2},
                                {19, 0.35, false, false, 0.7f, 0.35},
                                {19, 0.4, false, false, 0.8f, 0.4},
                                {19, 0.5, false, false, 1.0f, 0.5},
                                {20, 0.1, false, false, 0.2f, 0.1}}},
                      SeekCase{"EndlessLoopsThatTakeNoTimeFinishAfterTheDelay",
                               {0.5, 0.0, -1, LoopType::Restart},
                               {0.4, 1.0},
                               {{0, -0.1, false, false, std::nullopt, std::nullopt},
                                {0, 0.0, false, true, 1.0f, 0.0}}},
                      SeekCase{"AYoyoTurnsAroundAtTheEndOfEachLoop",
                               {0.0, 1.0, 3, LoopType::Yoyo},
                               {0.5, 1.0, 1.25, 2.0, 2.5, 3.0},
                               {{0, 0.5, false, false, 0.5f, 0.5},
                                {0, 1.0, false, false, 1.0f, 1.0},
                                {1, 0.25, true, false, 0.75f, 0.75},
                                {1, 1.0, true, false, 0.0f, 0.0},
                                {2, 0.5, false, false, 0.5f, 0.5},
                                {2, 1.0, false, true, 1.0f, 1.0}}},
                      SeekCase{"TheDelayComesFirstGoingForwardAndBack",
                               {0.5, 1.0, 2, LoopType::Restart},
                               {0.2, 0.5, 1.7, 0.3, 1.2},
                               {{0, -0.3, false, false, std::nullopt, std::nullopt},
                                {0, 0.0, false, false, 0.0f, 0.0},
                                {1, 0.2, false, false, 0.2f, 0.2},
                                {0, -0.2, false, false, std::nullopt, std::nullopt},
                                {0, 0.7, false, false, 0.7f, 0.7}}},
                      SeekCase{"GoingBackAcrossLoopsStopsAtTheEndOfTheEarlierOne",
                               {0.0, 1.0, 4, LoopType::Yoyo},
                               {3.5, 2.5, 1.0, 0.25},
                               {{3, 0.5, true, false, 0.5f, 0.5},
                                {2, 0.5, false, false, 0.5f, 0.5},
                                {0, 1.0, false, false, 1.0f, 1.0},
                                {0, 0.25, false, false, 0.25f, 0.25}}}),
    [](const ::testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

TEST(TweenLoopTest, WalkingFromTheLastCursorAndCountingFromTheStartAgree) {
    // Lasts 0.2 + 80 * 0.6 = 48.2 s, so the positions, which run to just under 50, also cover the
    // time after the end.
    const LoopTiming timing{0.2, 0.6, 80, LoopType::Yoyo};
    LoopCursor walked = FirstLoop(timing);
    // Shorter than a loop, so the walked cursor crosses at most one boundary per step, while the
    // other search starts from loop 0 each time and has up to 79 to cross.
    for (double position = 0; position < 50; position += 0.3141) {
        const LoopPoint near = Seek(timing, walked, position);
        const LoopPoint far = Seek(timing, FirstLoop(timing), position);
        // Stops at the first disagreement, since `walked` would carry a wrong loop into the steps
        // that follow.
        ASSERT_EQ(near.cursor.loop, far.cursor.loop) << position;
        EXPECT_NEAR(near.within, far.within, 1e-9) << position;
        EXPECT_EQ(near.mirrored, far.mirrored) << position;
        walked = near.cursor;
    }
}

struct TotalCase {
    LoopTiming timing;
    double total;
};

class TotalTimeTest : public ::testing::TestWithParam<TotalCase> {};

TEST_P(TotalTimeTest, IsTheDelayAndEveryLoop) {
    // Exact comparison works because the table's delays and durations are sums of powers of two,
    // which doubles hold without rounding.
    EXPECT_EQ(TotalTime(GetParam().timing), GetParam().total);
}

// Endless loops last forever unless they take no time; then the delay is the whole length, as in
// the last case.
INSTANTIATE_TEST_SUITE_P(Totals, TotalTimeTest,
                         ::testing::Values(TotalCase{{0.5, 1.0, 3, LoopType::Restart}, 3.5},
                                           TotalCase{{0.0, 0.25, 1, LoopType::Yoyo}, 0.25},
                                           TotalCase{{0.0, 0.0, 1, LoopType::Restart}, 0.0},
                                           TotalCase{{0.0, 1.0, -1, LoopType::Restart}, forever},
                                           TotalCase{{0.25, 0.0, -1, LoopType::Yoyo}, 0.25}));

TEST(TweenLoopTest, ARoundingErrorShortOfTheEndSnapsOntoItAndNothingElseMoves) {
    // The float 0.3f widens to a double slightly above 0.3, so eighteen frames of 1/60 s add up to
    // a little less than the duration.
    const LoopTiming timing{0.0, 0.3f, 1, LoopType::Restart};
    double time = 0;
    for (int frame = 0; frame < 18; ++frame) {
        time += 1.0 / 60.0;
    }
    // Makes sure that the sum really falls short; otherwise the snap below would have nothing to
    // do and prove nothing.
    ASSERT_LT(time, TotalTime(timing));
    EXPECT_EQ(SnapToEnd(timing, time), TotalTime(timing));
    // A millisecond short is a real distance, not a rounding error, so the time stays as it is.
    EXPECT_EQ(SnapToEnd(timing, 0.299), 0.299);
    // A time past the end is not pulled back to it.
    EXPECT_EQ(SnapToEnd(timing, 0.5), 0.5);
    // The same time is as close to the end of a loop here, but endless loops have no final end to
    // snap to.
    const LoopTiming endless{0.0, 0.3f, -1, LoopType::Restart};
    EXPECT_EQ(SnapToEnd(endless, time), time);
}

TEST(TweenLoopTest, WellInsideALoopIsShortOfItsEndByMoreThanARoundingError) {
    const LoopTiming timing{0.25, 0.5, 3, LoopType::Yoyo};
    // The second argument is time within a loop, without the delay: the loop lasts 0.5 s, so 0.25
    // is its middle.
    EXPECT_TRUE(WellInside(timing, 0.25));
    EXPECT_TRUE(WellInside(timing, 0.499));
    // The very start does not count as inside either.
    EXPECT_FALSE(WellInside(timing, 0.0));
    // Half the tolerance short of the end already counts as being at the end.
    EXPECT_FALSE(WellInside(timing, 0.5 - endTolerance / 2));
    EXPECT_FALSE(WellInside(timing, 0.5));
    // A loop that takes no time has no inside at all.
    EXPECT_FALSE(WellInside(LoopTiming{0.0, 0.0, 1, LoopType::Restart}, 0.0));
}

TEST(TweenLoopTest, CompletingEarlyGoesToTheEndOrToTheEndOfTheLoopItIsIn) {
    const LoopTiming twice{0.5, 1.0, 2, LoopType::Yoyo};
    // The cursor holds the loop's number and its start, here loop 1 from 1.5. With a last loop to
    // go to, the result is the total, 0.5 + 2 * 1.0 = 2.5.
    EXPECT_EQ(CompletionTime(twice, {1, 1.5}), 2.5);
    const LoopTiming endless{0.5, 1.0, -1, LoopType::Restart};
    // Without a last loop, the end of the current one is used: 3.5 + 1.0 = 4.5.
    EXPECT_EQ(CompletionTime(endless, {3, 3.5}), 4.5);
    // From the first cursor this is the delay plus one loop, 0.5 + 1.0.
    EXPECT_EQ(CompletionTime(endless, FirstLoop(endless)), 1.5);
}

}  // namespace
}  // namespace engine
