// Single tweens over uneven frames: values through getters and setters, delays, loops,
// killing with and without completing, stale handles, time-scale independence, links,
// kills from inside callbacks and callbacks that throw.
#include <gtest/gtest.h>

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Tracked.h"
#include "engine/tween/Ease.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::Evaluate;
using engine::LogLevel;
using engine::LoopType;
using engine::Tween;

// Tests step a TweenRunner by hand, so no clock is involved and the value after a frame can be
// worked out from the deltas. Tweens come from the runner or from the fixture's Animate, are set
// up by chained calls on the returned handle, and move when Frame, Advance or a completing call
// runs. Results are read from the animated floats, from counters raised in callbacks, from the
// handle's IsActive and from the captured log. Callbacks capture test locals by reference, so
// those locals must outlive the frames that can still run them.
struct Owner : engine::Tracked {};

TEST_F(TweenTest, AFloatFollowsItsEasingOverUnevenFramesAndEndsExactlyThere) {
    a = 2;
    int completions = 0;
    // No ease is set here, so the comparison with OutQuad below also pins the default ease.
    const Tween tween = Animate(a, 10, 1.0f).OnComplete([&] { ++completions; });
    double time = 0;
    // The deltas add up to 0.9 s of a 1 s tween, so it is still active after each of them.
    for (const double delta : {0.1, 0.25, 0.05, 0.3, 0.2}) {
        Frame(delta);
        time += delta;
        EXPECT_FLOAT_EQ(a, 2 + 8 * Evaluate(Ease::OutQuad, static_cast<float>(time))) << time;
        EXPECT_TRUE(tween.IsActive());
    }
    // This frame overshoots to 1.3 s. The value must be exactly 10, not an eased value past the
    // end, hence EXPECT_EQ rather than a tolerant comparison.
    Frame(0.4);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.Count(), 0u);
    // A write from outside has to survive the next frame, which shows that the finished tween no
    // longer calls its setter.
    a = 3;
    Frame(0.1);
    EXPECT_EQ(a, 3.0f);
}

TEST_F(TweenTest, AFloatDurationEndsOnTheFrameThatReachesItDespiteRounding) {
    // 0.3f is a little more than eighteen frames of 1/60 s summed in double.
    int completions = 0;
    const Tween tween = Animate(a, 1, 0.3f).OnComplete([&] { ++completions; });
    // Seventeen frames come to about 0.2833 s, clearly short of the duration.
    for (int frame = 0; frame < 17; ++frame) {
        Frame(1.0 / 60.0);
    }
    EXPECT_TRUE(tween.IsActive());
    // The eighteenth frame brings the sum to about 0.3, while 0.3f is roughly 0.300000012. A
    // strict comparison in double would need a nineteenth frame.
    Frame(1.0 / 60.0);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

// The typed fixture runs the same test body once for each type in Values.
template <class T>
class ValueTweenTest : public TweenTest {};

using Values = ::testing::Types<float, glm::vec2, glm::vec3, glm::vec4>;
TYPED_TEST_SUITE(ValueTweenTest, Values);

// Linear from 2 to 6 over 2 s: 0.5 s gives 2 + 4 * 0.25 = 3, 1.5 s gives 5, and 2.25 s is past the
// end and gives 6. The vector types are filled with one number, so every component follows the
// same path.
TYPED_TEST(ValueTweenTest, StartsFromTheGetterAndEndsAtTheTarget) {
    TypeParam value(2.0f);
    int reads = 0;
    const TypeParam to(6.0f);
    // The base class depends on the type parameter, so its members need this->, and the template
    // keyword makes the compiler parse To< as a template call.
    this->tweens
        .template To<TypeParam>(
            [&] {
                ++reads;
                return value;
            },
            [&](TypeParam v) { value = v; }, to, 2.0f)
        .SetEase(Ease::Linear);
    this->Frame(0.5);
    EXPECT_EQ(value, TypeParam(3.0f));
    this->Frame(1.0);
    EXPECT_EQ(value, TypeParam(5.0f));
    this->Frame(0.75);
    EXPECT_EQ(value, to);
    // The getter runs once, at the start. Reading it on later frames would feed the tween's own
    // output back in as a new start.
    EXPECT_EQ(reads, 1);
}

// The 0.5 s delay ends inside the second frame. The two frames of 0.3 s make 0.6 s, so 0.1 s is
// already spent animating and the value is 4 + 6 * 0.1 = 4.6.
TEST_F(TweenTest, TheStartIsReadWhenTheDelayEndsAndTheFrameCrossingItLosesNoTime) {
    int reads = 0;
    const Tween tween = tweens
                            .To<float>(
                                [&] {
                                    ++reads;
                                    return a;
                                },
                                [&](float v) { a = v; }, 10, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetDelay(0.5f);
    Frame(0.3);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(a, 0.0f);
    // Changed while the delay still runs, so a start captured when the tween was created would be
    // 0 and give 1 instead of 4.6.
    a = 4;
    Frame(0.3);
    EXPECT_EQ(reads, 1);
    EXPECT_FLOAT_EQ(a, 4 + 6 * 0.1f);
    // The remaining 0.9 s completes the 1 s duration. Had the crossing frame dropped its extra 0.1
    // s, the tween would still be active here.
    Frame(0.9);
    EXPECT_EQ(a, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

// One row of the loop table; deltas and values run in parallel, so they need the same length.
struct LoopCase {
    const char* name;
    // Number of passes in total, not extra repeats; -1 loops without end.
    int count;
    LoopType type;
    std::vector<double> deltas;
    /// The value after each frame: 0 to 10 over 1 s, linear.
    std::vector<float> values;
    bool activeAtTheEnd;
};

class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Uses a tolerance because the position within a loop comes from sums and remainders of
// floating-point times.
TEST_P(LoopTest, EachLoopPicksUpTheTimeTheLastOneLeft) {
    const LoopCase& c = GetParam();
    const Tween tween = Animate(a, 10, 1.0f).SetEase(Ease::Linear).SetLoops(c.count, c.type);
    for (std::size_t i = 0; i < c.deltas.size(); ++i) {
        Frame(c.deltas[i]);
        EXPECT_NEAR(a, c.values[i], 1e-4f) << "after frame " << i;
    }
    EXPECT_EQ(tween.IsActive(), c.activeAtTheEnd);
}

// Total time divided by the 1 s loop gives the expected values. RestartThrice reaches 0.5, 1.25,
// 2.75 and 3.25 s: 5, then 2.5 in the second loop, 7.5 in the third, then the end. A yoyo runs
// backwards on its second loop, so 1.25 s gives 7.5 and an even count finishes at 0. ForEver
// crosses nine loop ends in one 9.5 s frame and stands at 10.25 s, a quarter into a loop.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTest,
    ::testing::Values(
        LoopCase{
            "RestartThrice", 3, LoopType::Restart, {0.5, 0.75, 1.5, 0.5}, {5, 2.5, 7.5, 10}, false},
        LoopCase{"YoyoTwiceEndsAtTheStart",
                 2,
                 LoopType::Yoyo,
                 {0.5, 0.75, 0.25, 0.6},
                 {5, 7.5, 5, 0},
                 false},
        LoopCase{"YoyoThriceEndsAtTheEnd",
                 3,
                 LoopType::Yoyo,
                 {1.0, 0.25, 1.25, 0.75},
                 {10, 7.5, 5, 10},
                 false},
        LoopCase{
            "ForEver", -1, LoopType::Restart, {0.25, 0.25, 0.25, 9.5}, {2.5, 5, 7.5, 2.5}, true}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// One row of the kill table: how the tween loops, whether the kill completes it, and the value and
// completion count expected afterwards.
struct KillCase {
    const char* name;
    int loops;
    LoopType type;
    bool complete;
    float valueAfter;
    int completions;
};

class KillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

// The two frames reach 1.5 s, halfway through the second loop, where Restart and Yoyo both stand
// at 5. The outcomes therefore differ only through the kill.
TEST_P(KillTest, StopsWhereItIsOrJumpsToTheEnd) {
    const KillCase& c = GetParam();
    int completions = 0;
    const Tween tween =
        Animate(a, 10, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
    Frames({0.75, 0.75});
    tween.Kill(c.complete);
    EXPECT_NEAR(a, c.valueAfter, 1e-4f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(tween.IsActive());
    // A further frame must change neither the value nor the count, so the kill is final and
    // OnComplete is not delivered late.
    Frame(0.5);
    EXPECT_NEAR(a, c.valueAfter, 1e-4f);
    EXPECT_EQ(completions, c.completions);
}

// Completing two yoyo loops lands on 0 because the second runs back to the start. The endless yoyo
// is also in a backward loop at 1.5 s and so ends at 0, while the endless restart ends its current
// loop at 10.
INSTANTIATE_TEST_SUITE_P(
    Kills, KillTest,
    ::testing::Values(KillCase{"WithoutCompleting", 2, LoopType::Restart, false, 5, 0},
                      KillCase{"Completing", 2, LoopType::Restart, true, 10, 1},
                      KillCase{"CompletingAYoyoEndsAtItsStart", 2, LoopType::Yoyo, true, 0, 1},
                      // An endless tween completes to the end of the loop it is in.
                      KillCase{"CompletingAnEndlessYoyo", -1, LoopType::Yoyo, true, 0, 1},
                      KillCase{"CompletingAnEndlessRestart", -1, LoopType::Restart, true, 10, 1}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompleteBeforeTheFirstFrameReadsTheStartAndJumpsToTheEnd) {
    a = 1;
    int completions = 0;
    const Tween tween = Animate(a, 4, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completions; });
    // Called while the 2 s delay is still pending and before any frame, so completing must skip
    // the delay as well.
    tween.Complete();
    EXPECT_EQ(a, 4.0f);
    EXPECT_EQ(completions, 1);
    // The tween has ended, so a second call must not report completion again.
    tween.Complete();
    EXPECT_EQ(completions, 1);
}

// The handle has to tell its own tween from a later one in the same storage. If it did not, the
// calls on the old handle would complete, delay or reshape the new tween.
TEST_F(TweenTest, AHandleToAKilledTweenNeverReachesTheTweenThatReusedItsSlot) {
    const Tween old = Animate(a, 10, 1.0f);
    old.Kill();
    int completions = 0;
    const Tween current = Animate(b, 10, 1.0f).SetEase(Ease::Linear);
    EXPECT_NE(old, current);
    old.Kill(true);
    // Setters on a stale handle still chain but have no effect. Had they reached the current
    // tween, the 5 s delay alone would keep b at 0 instead of 5 after half a second.
    old.SetDelay(5.0f).SetLoops(3).SetEase(Ease::InBack).OnComplete([&] { ++completions; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(current.IsActive());
    Frame(0.5);
    EXPECT_FLOAT_EQ(b, 5.0f);
    EXPECT_EQ(a, 0.0f);
    Frame(0.5);
    EXPECT_EQ(completions, 0);

    // A default-constructed handle refers to no tween and accepts the same calls as a stale one.
    const Tween none;
    none.Kill(true);
    none.OnUpdate([] {}).SetUpdate(true);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, AtTimeScaleZeroAGameTimeTweenHoldsAndAnIndependentOneAdvances) {
    const Tween game = Animate(a, 10, 1.0f).SetEase(Ease::Linear);
    const Tween real = Animate(b, 10, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // Advance takes the game time first and the real time second; SetUpdate(true) puts a tween on
    // the second.
    tweens.Advance(0.25, 0.25);
    // Three frames with game time stopped bring real time to 1 s, which finishes b, while a stays
    // at its 0.25 s value of 2.5.
    for (int i = 0; i < 3; ++i) {
        tweens.Advance(0.0, 0.25);
    }
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_TRUE(game.IsActive());
    EXPECT_FALSE(real.IsActive());
    // The reverse case: only game time passes, and a moves on to 0.75 s.
    tweens.Advance(0.5, 0.0);
    EXPECT_FLOAT_EQ(a, 7.5f);
}

TEST_F(TweenTest, ALinkedTweenEndsQuietlyOnceItsOwnerIsGone) {
    auto owner = std::make_unique<Owner>();
    // A raw allocation lets the test free the target at a chosen moment, apart from the owner's
    // own lifetime.
    auto* value = new float(0);
    int completions = 0;
    const Tween tween =
        tweens.To<float>([value] { return *value; }, [value](float v) { *value = v; }, 10, 1.0f)
            .SetLink(*owner)
            .OnComplete([&] { ++completions; });
    Frame(0.25);
    EXPECT_GT(*value, 0.0f);
    // The setter would write into freed memory now.
    owner.reset();
    // From here on neither the getter nor the setter may run. The link must be checked before the
    // tween touches its value in the next frame.
    delete value;
    Frame(0.25);
    EXPECT_FALSE(tween.IsActive());
    Frame(1.0);
    // Losing the owner counts as a kill without completion, so OnComplete stays silent even once
    // the full duration has passed.
    EXPECT_EQ(completions, 0);
}

// The delay tween shows that links work without an animated value; the unlinked tween and the one
// linked to another owner must stay.
TEST_F(TweenTest, KillLinkedEndsTheOwnersTweensOnly) {
    Owner owner;
    Owner other;
    const Tween first = Animate(a, 1, 1.0f).SetLink(owner);
    const Tween second = tweens.Delay(1.0f).SetLink(owner);
    const Tween kept = Animate(b, 1, 1.0f).SetLink(other);
    const Tween free = Animate(c, 1, 1.0f);
    tweens.KillLinked(owner);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(kept.IsActive());
    EXPECT_TRUE(free.IsActive());
}

TEST_F(TweenTest, LinksSequencesAndFailuresFollowTheirTweensWhenEndedOnesAreSqueezedOut) {
    // Ended tweens leave holes that the next frame removes, so the tweens made after them sit
    // elsewhere than their callbacks and links were first kept.
    for (int i = 0; i < 3; ++i) {
        tweens.Delay(1.0f).OnComplete([] {}).Kill();
    }
    // The linked tween is made behind three ended ones and followed by another, so the coming
    // frame has to move it while its link stays attached.
    Owner owner;
    const Tween linked = tweens.Delay(1.0f).SetLink(owner);
    tweens.Delay(1.0f).Kill();
    Frame(0.1);
    const Tween other = tweens.Delay(1.0f);
    const Tween child = Animate(b, 1, 1.0f);
    const Tween sequence = tweens.Sequence().Append(child);
    const Tween failing = tweens.To<float>(
        [] { return 0.0f; }, [](float) { throw std::runtime_error("broken"); }, 1, 1.0f);
    const Tween holder = tweens.Sequence().Append(failing);

    // The owner must still lead to the moved tween, and not to the one created after the frame.
    tweens.KillLinked(owner);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_TRUE(other.IsActive());
    // Killing a sequence ends the tweens appended to it.
    sequence.Kill();
    EXPECT_FALSE(child.IsActive());
    // The failing tween's setter throws in this frame, and the sequence holding it ends too. Only
    // the unrelated delay remains, hence the count of 1.
    Frame(0.1);
    EXPECT_FALSE(holder.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tweens.Count(), 1u);
}

TEST_F(TweenTest, ATweenKillingItselfFromOnUpdateStopsThere) {
    int updates = 0;
    // Declared before the assignment so that the callback can capture the handle by reference and
    // find it filled in when it runs.
    Tween tween;
    tween = Animate(a, 10, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        ++updates;
        tween.Kill();
    });
    Frames({0.5, 0.25});
    // The value is written before OnUpdate runs, so a stays at 5 from the 0.5 s frame, and the
    // second frame brings no further update.
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FALSE(tween.IsActive());
}

// Kill(true) from OnUpdate jumps to the end, which reports one more update before completion. The
// nested Kill(true) calls must neither recurse nor complete again, so the counts are two updates
// and one completion.
TEST_F(TweenTest, ATweenCompletingItselfFromItsCallbacksCompletesOnce) {
    int updates = 0;
    int completions = 0;
    Tween tween;
    tween = Animate(a, 10, 1.0f)
                .OnUpdate([&] {
                    ++updates;
                    tween.Kill(true);
                })
                .OnComplete([&] {
                    ++completions;
                    tween.Kill(true);
                    tween.Kill();
                });
    Frame(0.1);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

// Creation order decides the order within a frame. The first tween has already moved to 5 when the
// second finishes and completes it to 10, and the third has not had its turn yet.
TEST_F(TweenTest, CallbacksKillOtherTweensBeforeOrAfterThemInTheFrame) {
    int earlierCompletions = 0;
    const Tween earlier =
        Animate(a, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++earlierCompletions; });
    // Assigned after the callback that uses it is made, so that this tween comes later in the
    // frame.
    Tween later;
    Animate(b, 10, 0.5f).OnComplete([&] {
        earlier.Kill(true);
        later.Kill();
    });
    later = Animate(c, 10, 1.0f);
    Frame(0.5);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(earlierCompletions, 1);
    // Killed before its turn in this frame: it never moved.
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, KillAllFromACallbackEndsEveryTween) {
    // The first tween ends everything, itself included, while the runner is still in the middle of
    // its pass. The second must then be skipped, so b stays at 0.
    Animate(a, 10, 1.0f).OnUpdate([&] { tweens.KillAll(); });
    const Tween other = Animate(b, 10, 1.0f);
    Frame(0.5);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, TweensMadeByACallbackStartWithTheNextFrame) {
    Tween made;
    Animate(a, 1, 0.5f).OnComplete([&] {
        // Enough new tweens to make the runner grow while this callback runs.
        for (int i = 0; i < 2000; ++i) {
            tweens.Delay(1.0f);
        }
        made = Animate(b, 10, 1.0f).SetEase(Ease::Linear);
        // The finished tween must not write its target again after its own OnComplete, so this
        // value has to last.
        a = 5;
    });
    Frame(0.5);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(made.IsActive());
    // The new tween counts its time from this frame: 0.25 s of 1 s gives 2.5. Counting the frame
    // that created it would give 7.5.
    Frame(0.25);
    EXPECT_FLOAT_EQ(b, 2.5f);
}

// Replacing a callback from within itself would destroy the function object whose body is still
// running. The attempt is logged as an error and the tween ends.
TEST_F(TweenTest, ACallbackCannotBeReplacedWhileItRuns) {
    Tween tween;
    tween = Animate(a, 1, 1.0f).OnUpdate([&] { tween.OnUpdate([] {}); });
    Frame(0.1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be replaced while it runs"));
    EXPECT_FALSE(tween.IsActive());
}

// The places in which user code runs during a tween; each has its own row in the throw table.
enum class Part { Getter, Setter, OnUpdate, OnComplete };

struct ThrowCase {
    const char* name;
    Part part;
    const char* expected;
};

class ThrowTest : public TweenTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowTest, OneErrorLineEndsThatTweenAndTheOthersGoOn) {
    const ThrowCase& failure = GetParam();
    // Wired into all four places but throws only in the one the current row names, so the rest of
    // the tween behaves normally.
    const auto fail = [&](Part part) {
        if (part == failure.part) {
            throw std::runtime_error("broken");
        }
    };
    // One healthy tween is made before the failing one and one after it, so both sides of the
    // failure in the frame order are covered.
    Animate(a, 10, 0.5f).SetEase(Ease::Linear);
    const Tween failing = tweens
                              .To<float>(
                                  [&] {
                                      fail(Part::Getter);
                                      return b;
                                  },
                                  [&](float v) {
                                      fail(Part::Setter);
                                      b = v;
                                  },
                                  10, 0.5f)
                              .OnUpdate([&] { fail(Part::OnUpdate); })
                              .OnComplete([&] { fail(Part::OnComplete); });
    Animate(c, 10, 0.5f).SetEase(Ease::Linear);
    // Two frames reach the 0.5 s end, so OnComplete gets its chance to throw. For the other parts
    // the second frame shows that the ended tween does not fail and log again.
    Frames({0.25, 0.25});
    EXPECT_FALSE(failing.IsActive());
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(c, 10.0f);
    // ASSERT rather than EXPECT, because the next line indexes into the captured lines.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Lines()[0].text, failure.expected);
}

// The expected text joins the value type, the part that failed and the exception's message.
INSTANTIATE_TEST_SUITE_P(
    Throws, ThrowTest,
    ::testing::Values(ThrowCase{"Getter", Part::Getter, "Float tween getter: broken"},
                      ThrowCase{"Setter", Part::Setter, "Float tween setter: broken"},
                      ThrowCase{"OnUpdate", Part::OnUpdate, "Float tween OnUpdate: broken"},
                      ThrowCase{"OnComplete", Part::OnComplete, "Float tween OnComplete: broken"}),
    [](const ::testing::TestParamInfo<ThrowCase>& info) { return std::string(info.param.name); });

// A nested Advance would run this same callback again without end. The count of 1 shows the inner
// call moved nothing.
TEST_F(TweenTest, AdvancingFromInsideACallbackIsRefused) {
    int updates = 0;
    Animate(a, 10, 1.0f).OnUpdate([&] {
        ++updates;
        tweens.Advance(0.5, 0.5);
    });
    Frame(0.1);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "called from inside a tween callback"));
}

TEST_F(TweenTest, BadTimesAndCountsAreRefused) {
    const auto getter = [] { return 0.0f; };
    const auto setter = [](float) {};
    EXPECT_THROW(tweens.To<float>(getter, setter, 1, -1.0f), std::invalid_argument);
    EXPECT_THROW(tweens.Delay(std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_THROW(tweens.To<float>(nullptr, setter, 1, 1.0f), std::invalid_argument);
    // A valid tween to try bad settings on. A loop count must be positive or -1, so both 0 and -2
    // throw.
    const Tween tween = tweens.Delay(1.0f);
    EXPECT_THROW(tween.SetDelay(-0.5f), std::invalid_argument);
    EXPECT_THROW(tween.SetLoops(0), std::invalid_argument);
    EXPECT_THROW(tween.SetLoops(-2), std::invalid_argument);
    // The refused creations left nothing behind, and the refused settings did not end the valid
    // tween.
    EXPECT_EQ(tweens.Count(), 1u);
}

}  // namespace
}  // namespace tween_test
