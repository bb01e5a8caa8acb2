// Sequences: appended tweens follow, joined ones start together, intervals, callbacks and
// inserts take their places, no time is lost between steps over uneven frames, loops, kills
// and what a sequence refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::LogLevel;
using engine::LoopType;
using engine::Tween;

// Plays sequences on a bare tween runner, with frame lengths chosen so that step boundaries fall
// inside frames. Linear steps make the expected value a matter of arithmetic: Share turns the time
// gone by into the progress of a step with a given start and length, and the tests compare the two
// after a frame. Callbacks leave counts or traces that show order and number of runs. Later tests
// end a sequence or one of its steps early, by kill, destroyed target or exception, and a table of
// misuses checks what is refused.
class SequenceTest : public TweenTest {
  protected:
    Tween Linear(float& value, float to, float duration) {
        return Animate(value, to, duration).SetEase(Ease::Linear);
    }
    // The value a linear step from 0 to 1 should have, held at 0 before its start and at 1 after
    // its end. At 0.6 s, a step that starts at 0.5 and lasts 0.5 gives 0.2. The duration must not
    // be zero.
    static float Share(double time, double start, double duration) {
        return static_cast<float>(std::clamp((time - start) / duration, 0.0, 1.0));
    }
};

TEST_F(SequenceTest, AppendedTweensFollowAndJoinedOnesStartTogether) {
    int completions = 0;
    // The first step fills 0 to 1 s and the joined one 0 to 0.5 s. The last append waits for the
    // longer of the two, so it runs from 1 to 1.5 s.
    const Tween sequence = tweens.Sequence()
                               .Append(Linear(a, 1, 1.0f))
                               .Join(Linear(b, 1, 0.5f))
                               .Append(Linear(c, 1, 0.5f))
                               .OnComplete([&] { ++completions; });
    double time = 0;
    // These add up to 1.35 s, just short of the end at 1.5 s; the frame after the loop goes past
    // it.
    for (const double delta : {0.3, 0.45, 0.4, 0.2}) {
        Frame(delta);
        time += delta;
        EXPECT_NEAR(a, Share(time, 0, 1.0), 1e-6f) << time;
        EXPECT_NEAR(b, Share(time, 0, 0.5), 1e-6f) << time;
        EXPECT_NEAR(c, Share(time, 1.0, 0.5), 1e-6f) << time;
    }
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_EQ(completions, 0);
    Frame(0.2);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(completions, 1);
    // The steps leave the runner together with their sequence.
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SequenceTest, StepsOverUnevenFramesLoseNoTimeBetweenThem) {
    // Four steps of one value, each reading its start where the last one ended: the value
    // is four times the time gone by exactly when no step loses any of a frame.
    const Tween sequence = tweens.Sequence();
    for (int step = 1; step <= 4; ++step) {
        sequence.Append(Linear(a, static_cast<float>(step), 0.25f));
    }
    double time = 0;
    for (const double delta : {0.07, 0.31, 0.19, 0.26, 0.12}) {
        // The second frame goes from 0.07 to 0.38 s, across the first step's end at 0.25. The 0.13
        // s left over must go to the second step: 1 + 0.13 / 0.25 = 1.52, which is 4 * 0.38.
        Frame(delta);
        time += delta;
        EXPECT_NEAR(a, 4 * time, 1e-5) << time;
    }
    Frame(0.1);
    EXPECT_EQ(a, 4.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, IntervalsCallbacksAndInsertsTakeTheirPlaces) {
    std::vector<std::string> trace;
    double time = 0;
    const auto note = [&](std::string what) {
        // The text is copied because the parameter is gone once note returns, while the time is
        // held by reference so that it is read when the callback runs.
        return [&trace, &time, what] { trace.push_back(what + "@" + std::to_string(time)); };
    };
    // On the timeline, "first" stands at 0, "middle" at 0.5, the appended step at 0.5 to 1 and the
    // inserted one at 0.25 to 1.25. "last" therefore lands at 1.25, and the closing interval puts
    // the end at 1.35.
    tweens.Sequence()
        .AppendCallback(note("first"))
        .AppendInterval(0.5f)
        .AppendCallback(note("middle"))
        .Append(Linear(a, 1, 0.5f))
        .Insert(0.25f, Linear(b, 1, 1.0f))
        .AppendCallback(note("last"))
        .AppendInterval(0.1f)
        .OnComplete(note("done"));
    for (const double delta : {0.2, 0.2, 0.2, 0.3, 0.2, 0.2, 0.2}) {
        // Time moves before the frame is played, so a callback is stamped with the end of the
        // frame that reaches it: "middle", due at 0.5, is noted at 0.6.
        time += delta;
        Frame(delta);
        EXPECT_NEAR(a, Share(time, 0.5, 0.5), 1e-6f) << time;
        EXPECT_NEAR(b, Share(time, 0.25, 1.0), 1e-6f) << time;
    }
    // Appending follows everything placed so far: the insert reaches to 1.25 s.
    EXPECT_EQ(trace, (std::vector<std::string>{"first@0.200000", "middle@0.600000", "last@1.300000",
                                               "done@1.500000"}));
}

TEST_F(SequenceTest, ItsTweensRunOnlyAsPartOfItAndFollowItsDelayAndTimeRule) {
    const Tween inside = Linear(a, 1, 1.0f);
    tweens.Sequence().Append(inside).SetDelay(0.5f).SetUpdate(true);
    // Still within the delay of 0.5 s, so the step has not moved but stays alive.
    tweens.Advance(0.4, 0.4);
    EXPECT_EQ(a, 0.0f);
    EXPECT_TRUE(inside.IsActive());
    // Time scale zero: only real time moves, and the sequence follows it.
    tweens.Advance(0.0, 0.35);
    // Real time is now 0.75 s; less the delay of 0.5 s, a quarter of the step has passed.
    EXPECT_FLOAT_EQ(a, 0.25f);
    // Once placed, a tween may no longer set its own clock, delay or loops; its sequence governs
    // its timing.
    EXPECT_THROW(inside.SetUpdate(false), std::logic_error);
    EXPECT_THROW(inside.SetDelay(1.0f), std::logic_error);
    EXPECT_THROW(inside.SetLoops(2), std::logic_error);
}

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    /// a then b, 0.5 s each, from 0 to 1; the values after each frame.
    std::vector<double> deltas;
    // Read with the same index as the deltas, so both lists must have the same length.
    std::vector<std::pair<float, float>> values;
    /// A callback between the two runs going forward only.
    int calls;
};

class SequenceLoopTest : public SequenceTest,
                         public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoopTest, TheWholeTimelineLoops) {
    const SequenceLoopCase& c = GetParam();
    int calls = 0;
    // Two runs of 1 s each. The deltas of both cases add up to 2.25 s, so the sequence has ended
    // after the last frame.
    const Tween sequence = tweens.Sequence()
                               .Append(Linear(a, 1, 0.5f))
                               .AppendCallback([&] { ++calls; })
                               .Append(Linear(b, 1, 0.5f))
                               .SetLoops(2, c.type);
    for (std::size_t i = 0; i < c.deltas.size(); ++i) {
        Frame(c.deltas[i]);
        EXPECT_NEAR(a, c.values[i].first, 1e-5f) << "after frame " << i;
        EXPECT_NEAR(b, c.values[i].second, 1e-5f) << "after frame " << i;
    }
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(calls, c.calls);
}

// Frames end at 0.25, 0.75, 1.25, 1.75 and 2.25 s. At 1.25 s Restart is 0.25 s into a fresh run,
// with the second value back at 0, while Yoyo is on its way back at 0.75 s of the timeline. Yoyo
// ends where it began, and passing the callback backwards does not call it.
INSTANTIATE_TEST_SUITE_P(
    Loops, SequenceLoopTest,
    ::testing::Values(SequenceLoopCase{"Restart",
                                       LoopType::Restart,
                                       {0.25, 0.5, 0.5, 0.5, 0.5},
                                       {{0.5f, 0}, {1, 0.5f}, {0.5f, 0}, {1, 0.5f}, {1, 1}},
                                       2},
                      SequenceLoopCase{"Yoyo",
                                       LoopType::Yoyo,
                                       {0.25, 0.5, 0.5, 0.5, 0.5},
                                       {{0.5f, 0}, {1, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 0}},
                                       1}),
    [](const ::testing::TestParamInfo<SequenceLoopCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(SequenceTest, ACallbackThatMakesManyTweensAtALoopsEndLeavesTheLoopingIntact) {
    int calls = 0;
    tweens.Sequence()
        .Append(Linear(a, 1, 0.5f))
        .AppendCallback([&] {
            ++calls;
            // Enough new tweens to make the runner grow while the sequence is being played.
            for (int i = 0; i < 2000; ++i) {
                // The sequence's own data may move when the runner grows, so nothing that points
                // at it may be kept across the callback.
                tweens.Delay(1.0f);
            }
        })
        .Append(Linear(b, 1, 0.5f))
        .SetLoops(3);
    // The second frame runs the callback, then crosses into the next loop and past the
    // callback again.
    Frames({0.4, 1.2});
    // The frames reach 1.6 s and a loop lasts 1 s, so the callback at 0.5 s is passed at 0.5 and
    // 1.5. The second loop then stands at 0.6 s, with its last step at 0.1 / 0.5 = 0.2.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.2f, 1e-5f);
}

TEST_F(SequenceTest, CompletingJumpsEveryStepToItsEndAndRunsEveryCallbackOnce) {
    std::vector<std::string> trace;
    const Tween first = Linear(a, 1, 1.0f).OnComplete([&] { trace.push_back("first"); });
    const Tween sequence = tweens.Sequence()
                               .Append(first)
                               .AppendCallback([&] { trace.push_back("callback"); })
                               .Append(Linear(b, 2, 1.0f))
                               .OnComplete([&] { trace.push_back("sequence"); });
    Frame(0.5);
    // At this point the first step is halfway, and neither the callback nor the second step has
    // been reached. Completing plays what is left in timeline order, with the sequence's own
    // callback last.
    sequence.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "callback", "sequence"}));
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SequenceTest, KillingWithoutCompletingLeavesEveryStepWhereItIs) {
    const Tween second = Linear(b, 1, 1.0f);
    const Tween sequence = tweens.Sequence().Append(Linear(a, 1, 1.0f)).Append(second);
    Frame(0.5);
    sequence.Kill();
    // Would finish the first step and start the second if the kill had left either running.
    Frame(1.0);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    // A step that had not started yet ends with its sequence too.
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SequenceTest, AStepKilledOnItsOwnLeavesTheRestRunning) {
    const Tween first = Linear(a, 1, 1.0f);
    const Tween sequence = tweens.Sequence().Append(first).Join(Linear(b, 1, 1.0f));
    Frame(0.25);
    // Jumps this step alone to its end; the joined step keeps its own pace and stands at 0.5 after
    // two quarter-second frames.
    first.Kill(true);
    EXPECT_EQ(a, 1.0f);
    Frame(0.25);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(SequenceTest, ASequenceInsideAnotherPlaysInItsPlace) {
    // The inner sequence lasts 1 s and is placed at 0.5 s. After 1.2 s it is 0.7 s in, so its
    // second step has run 0.2 of its 0.5 s, which gives 0.4.
    const Tween inner = tweens.Sequence().Append(Linear(b, 1, 0.5f)).Append(Linear(c, 1, 0.5f));
    tweens.Sequence().Append(Linear(a, 1, 0.5f)).Append(inner);
    Frames({0.4, 0.4, 0.4});
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_NEAR(c, 0.4f, 1e-5f);
}

TEST_F(SequenceTest, AStepWhoseObjectIsDestroyedEndsQuietlyAndTheRestGoesOn) {
    auto object = std::make_unique<engine::SceneObject>("Doomed");
    const Tween move = tweens.LocalMove(object->GetTransform(), {1, 1, 1}, 1.0f);
    tweens.Sequence().Append(move).Join(Linear(a, 1, 1.0f));
    Frame(0.25);
    // Destroys the target between two frames, so the next frame is the first chance for the step
    // to notice.
    object.reset();
    Frame(0.25);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, ACallbackThatThrowsEndsItsSequenceOnly) {
    // The callback stands at the very start, so it throws in the first frame before the appended
    // step can move its value.
    const Tween sequence = tweens.Sequence()
                               .AppendCallback([] { throw std::runtime_error("no panel"); })
                               .Append(Linear(a, 1, 1.0f));
    const Tween other = Linear(b, 1, 1.0f);
    Frames({0.25, 0.25});
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // Stops the test if the count differs, as the next line reads the first log entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Lines()[0].text, "sequence callback: no panel");
    // Only the unrelated tween is left; the failed sequence took its unplayed step with it.
    EXPECT_EQ(tweens.Count(), 1u);
    EXPECT_TRUE(other.IsActive());
}

TEST_F(SequenceTest, AStepCanKillItsSequenceFromItsCallbacks) {
    // Declared before it is assigned because the callback holds it by reference and uses it only
    // later, when the chain has already returned the finished handle.
    Tween sequence;
    sequence = tweens.Sequence()
                   .Append(Linear(a, 1, 0.25f).OnComplete([&] { sequence.Kill(); }))
                   .Join(Linear(b, 1, 0.5f));
    // The first frame passes the first step's end at 0.25 s, which runs the callback and kills the
    // sequence while it is being played. The second frame shows that nothing carries on
    // afterwards.
    Frames({0.3, 0.3});
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(a, 1.0f);
    // Killed before the joined step's turn in that frame.
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(tweens.Count(), 0u);
}

struct MisuseCase {
    const char* name;
    std::function<void(engine::TweenRunner&)> misuse;
};

class SequenceMisuseTest : public TweenTest, public ::testing::WithParamInterface<MisuseCase> {};

// An exception from any line of a case passes, so the calls that lead up to the misuse must
// themselves be valid or the case proves nothing.
TEST_P(SequenceMisuseTest, IsRefused) {
    EXPECT_ANY_THROW(GetParam().misuse(tweens));
}

// The cases keep the timeline well defined: one owner per tween, no cycles, a finite length for
// each step, and no change once playing has begun or the sequence has been placed inside another.
// The names become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Misuses, SequenceMisuseTest,
    ::testing::Values(
        MisuseCase{"AppendToATween",
                   [](engine::TweenRunner& r) { r.Delay(1.0f).Append(r.Delay(1.0f)); }},
        MisuseCase{"EaseASequence",
                   [](engine::TweenRunner& r) { r.Sequence().SetEase(Ease::InQuad); }},
        MisuseCase{"HoldItself",
                   [](engine::TweenRunner& r) {
                       const Tween s = r.Sequence();
                       // Holding itself would leave the sequence's length defined by itself.
                       s.Append(s);
                   }},
        MisuseCase{"PlaceATweenTwice",
                   [](engine::TweenRunner& r) {
                       const Tween t = r.Delay(1.0f);
                       r.Sequence().Append(t);
                       r.Sequence().Append(t);
                   }},
        MisuseCase{"PlaceAnEndlessTween",
                   [](engine::TweenRunner& r) { r.Sequence().Append(r.Delay(1.0f).SetLoops(-1)); }},
        MisuseCase{"PlaceAStartedTween",
                   [](engine::TweenRunner& r) {
                       const Tween t = r.Delay(1.0f);
                       // Advancing starts the tween, so by the time it is appended it has already
                       // played 0.1 s on its own.
                       r.Advance(0.1, 0.1);
                       r.Sequence().Append(t);
                   }},
        MisuseCase{"ChangeAStartedSequence",
                   [](engine::TweenRunner& r) {
                       const Tween s = r.Sequence().AppendInterval(1.0f);
                       r.Advance(0.1, 0.1);
                       s.AppendInterval(1.0f);
                   }},
        MisuseCase{"ChangeASequenceInsideAnother",
                   [](engine::TweenRunner& r) {
                       const Tween inner = r.Sequence();
                       r.Sequence().Append(inner);
                       // The outer sequence took its place for the inner one when it was appended,
                       // so the inner may not grow afterwards.
                       inner.Append(r.Delay(1.0f));
                   }},
        MisuseCase{"InsertBeforeTheStart",
                   [](engine::TweenRunner& r) { r.Sequence().Insert(-1.0f, r.Delay(1.0f)); }}),
    [](const ::testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tween_test
