// A sequence's timeline on its own: where appends, joins, inserts and intervals place
// tweens, how long it lasts, and which tweens a sweep forward or back reaches, in what order.
#include "engine/tween/SequenceTimeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using Step = SequenceTimeline::Step;

// Each id gets the same second field, so the index alone tells the tweens of a test apart, and the
// checks compare just that.
SlotId Id(std::uint32_t index) {
    return {index, 1};
}

TEST(SequenceTimelineTest, AppendsJoinsInsertsAndIntervalsTakeTheirPlaces) {
    SequenceTimeline timeline;
    timeline.Append(Id(0), 0.0);
    timeline.AppendInterval(0.5);
    timeline.Append(Id(1), 0.0);
    timeline.Join(Id(2), 0.5);
    // Placed at an absolute time: 0.25 + 1.0 ends at 1.25, past the 1.0 that tween 2 reaches, so
    // the next append starts there.
    timeline.Insert(0.25, Id(3), 1.0);
    // Follows everything so far: the insert reaches to 1.25 s.
    timeline.Append(Id(4), 0.0);
    timeline.AppendInterval(0.1);
    // With the tween appended last, not after the interval.
    timeline.Join(Id(5), 0.3);
    struct Place {
        std::uint32_t tween;
        double start;
    };
    // Sorted by start time, not by call: tween 3 was added fourth but sits second. Equal starts,
    // such as 1 and 2 at 0.5, keep the order in which they were added.
    const std::vector<Place> expected = {{0, 0.0}, {3, 0.25}, {1, 0.5},
                                         {2, 0.5}, {4, 1.25}, {5, 1.25}};
    ASSERT_EQ(timeline.Items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(timeline.Items()[i].tween.index, expected[i].tween) << i;
        EXPECT_DOUBLE_EQ(timeline.Items()[i].start, expected[i].start) << i;
    }
    // Tween 5 ends at 1.25 + 0.3 = 1.55, later than the interval's end at 1.35, and the latest end
    // is the length.
    EXPECT_DOUBLE_EQ(timeline.Duration(), 1.55);
}

TEST(SequenceTimelineTest, AJoinBeforeAnyAppendStartsAtZeroAndIntervalsAloneMakeTheLength) {
    SequenceTimeline timeline;
    timeline.AppendInterval(0.75);
    // There is no appended tween to join, so it starts at zero instead of after the interval, and
    // its end at 0.25 does not lengthen the 0.75 s.
    timeline.Join(Id(0), 0.25);
    EXPECT_DOUBLE_EQ(timeline.Items()[0].start, 0.0);
    EXPECT_DOUBLE_EQ(timeline.Duration(), 0.75);
}

/// One call of a sweep's visit; the time is not asked of a rewind.
struct Visit {
    std::uint32_t tween;
    Step step;
    double time = 0;

    // Times are compared with a tolerance because they come from subtractions, such as 1.2 - 1.0
    // for 0.2.
    bool operator==(const Visit& other) const {
        return tween == other.tween && step == other.step &&
               (step == Step::Rewind || std::abs(time - other.time) < 1e-9);
    }
    friend std::ostream& operator<<(std::ostream& out, const Visit& visit) {
        return out << "tween " << visit.tween << " step " << static_cast<int>(visit.step) << " at "
                   << visit.time;
    }
};

// The bounds are times on the sequence's timeline, while a visit's time counts from the tween's
// own start.
struct SweepCase {
    const char* name;
    double from;
    double to;
    std::vector<Visit> visits;
};

class SweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepTest, ReachesTheTweensItShouldInOrder) {
    // 0: 0 ... 1; 1: joined, 0 ... 0.5; 2: appended, 1 ... 1.5.
    SequenceTimeline timeline;
    timeline.Append(Id(0), 1.0);
    timeline.Join(Id(1), 0.5);
    timeline.Append(Id(2), 0.5);
    const SweepCase& c = GetParam();
    std::vector<Visit> visits;
    const bool finished = timeline.Sweep(
        c.from, c.to, [&](const SequenceTimeline::Item& item, Step step, double time) {
            // The time is not cut to the tween's length: a sweep to 1.2 hands tween 1 the time
            // 1.2, though it lasts 0.5 s.
            visits.push_back({item.tween.index, step, time});
            return true;
        });
    EXPECT_TRUE(finished);
    EXPECT_EQ(visits, c.visits);
}

constexpr Step forward = Step::Forward;
constexpr Step back = Step::Back;
constexpr Step rewind = Step::Rewind;

// Going back from 1.2 to 0.7, tween 2 starts after 0.7 and is rewound, tween 0 spans 0.7 and is
// moved there, and tween 1, which ended at 0.5, is not visited. Tweens are reached in start order
// going forward and in reverse going back.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, SweepTest,
    ::testing::Values(
        SweepCase{"ForwardInsideTheFirstTweens", 0.0, 0.3, {{0, forward, 0.3}, {1, forward, 0.3}}},
        SweepCase{"ForwardPastEndsStillReachesEveryStartedTween",
                  0.3,
                  1.2,
                  {{0, forward, 1.2}, {1, forward, 1.2}, {2, forward, 0.2}}},
        SweepCase{"ForwardToAStartReachesThatTweenAtZero",
                  0.5,
                  1.0,
                  {{0, forward, 1.0}, {1, forward, 1.0}, {2, forward, 0.0}}},
        SweepCase{"BackRewindsWhatIsAheadAndLeavesWhatIsWhollyBehind",
                  1.2,
                  0.7,
                  {{2, rewind}, {0, back, 0.7}}},
        SweepCase{
            "BackToAnEndLeavesTheTweenThatEndsThere", 1.2, 0.5, {{2, rewind}, {0, back, 0.5}}},
        SweepCase{"BackBeforeTheStartRewindsEverythingLastFirst",
                  1.5,
                  -1.0,
                  {{2, rewind}, {1, rewind}, {0, rewind}}}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

TEST(SequenceTimelineTest, AVisitThatSaysStopEndsTheSweep) {
    SequenceTimeline timeline;
    timeline.Append(Id(0), 0.5);
    timeline.Append(Id(1), 0.5);
    // Either direction would reach both tweens if the first visit did not stop it, so a count of
    // one shows that the refusal is obeyed both ways.
    for (const double to : {1.0, -1.0}) {
        int visits = 0;
        EXPECT_FALSE(timeline.Sweep(0.5, to, [&](const SequenceTimeline::Item&, Step, double) {
            ++visits;
            return false;
        }));
        EXPECT_EQ(visits, 1) << to;
    }
}

}  // namespace
}  // namespace engine
