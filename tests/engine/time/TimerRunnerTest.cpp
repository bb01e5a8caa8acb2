// Timers, intervals and every-frame streams driven by hand in uneven steps: when each fires,
// game time against real time, stale subscriptions, re-entrant calls and failing callbacks.
#include "engine/time/TimerRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

/// One call a callback received: the frame it came in and the number it got.
struct Call {
    // Counts from 1, because the fixture raises its counter before each pass.
    int frame;
    // The count the runner passes in; a one-shot gets none and is recorded as 0.
    std::uint64_t number;
    // ElementsAre compares whole records with this.
    bool operator==(const Call&) const = default;
    // GoogleTest finds this by argument-dependent lookup and prints the two fields in failure
    // messages instead of raw bytes.
    friend void PrintTo(const Call& call, std::ostream* out) {
        *out << "{frame " << call.frame << ", number " << call.number << "}";
    }
};

class TimerRunnerTest : public ::testing::Test {
  protected:
    // Some tests provoke error lines on purpose. The echo is a static setting, so TearDown has to
    // turn it back on for tests in other fixtures.
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }

    // The clock moves first, so a timer falling due within `delta` fires in this same frame. The
    // counter goes up before the pass, so callbacks record the frame they run in.
    void Frame(double delta) {
        clock.Advance(delta);
        ++frame;
        runner.Tick();
    }
    void Frames(const std::vector<double>& deltas) {
        for (const double delta : deltas) {
            Frame(delta);
        }
    }

    /// A callback that records each call in `calls`.
    TimerRunner::Callback Record() {
        // `frame` is read when the callback runs, not when it is made, so one callback can record
        // many frames.
        return [this](std::uint64_t number) { calls.push_back(Call{frame, number}); };
    }
    std::function<void()> RecordOnce() {
        return [this] { calls.push_back(Call{frame, 0}); };
    }

    // Declared before the runner, which keeps using it after construction. Members are destroyed
    // in reverse order, so the clock outlives the runner.
    Clock clock;
    TimerRunner runner{clock};
    LogCapture log;
    int frame = 0;
    std::vector<Call> calls;
};

struct OneShotCase {
    double seconds;
    std::vector<double> steps;
    // The step, counted from 1, in which the only call must come.
    int dueFrame;
};

TEST_F(TimerRunnerTest, OneShotFiresOnceAtTheFirstFrameItIsDue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the 0.5 s row the sums are 0.2, 0.4 and 0.65, so step 3 is the first to reach it. The
    // rows of 0.1 need a small tolerance: an exact comparison would fire one step late. Negative
    // and NaN delays act like 0.0 and fire in the first pass.
    const OneShotCase cases[] = {
        {1.0, {0.25, 0.2, 0.15, 0.25, 0.15, 0.1}, 5},  // lands on 1.0 exactly
        {0.5, {0.2, 0.2, 0.25, 0.1}, 3},
        // Sums of 0.1 fall a hair short: 0.8999999999999999 after nine steps.
        {0.9, std::vector<double>(10, 0.1), 9},
        {1.0, std::vector<double>(11, 0.1), 10},
        {0.3, {2.0, 0.1}, 2},  // a stall counts as one clamped frame of 0.25 s
        {0.6, {2.0, 2.0, 2.0}, 3},
        {0.0, {0.1, 0.1}, 1},
        {-2.0, {0.1, 0.1}, 1},
        {nan, {0.1, 0.1}, 1},
    };
    for (const OneShotCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.seconds << " s");
        // Each row needs its own clock and runner, so that its sums start from zero and its count
        // covers one timer.
        Clock local;
        TimerRunner timers{local};
        std::vector<int> fired;
        int step = 0;
        const Subscription timer = timers.After(test.seconds, [&] { fired.push_back(step); });
        for (const double delta : test.steps) {
            local.Advance(delta);
            ++step;
            timers.Tick();
        }
        // Exactly one entry: steps left over after the due one must not fire the timer again.
        EXPECT_THAT(fired, ElementsAre(test.dueFrame));
        EXPECT_FALSE(timer.IsActive());
        EXPECT_EQ(timers.Count(), 0u);
    }
}

TEST_F(TimerRunnerTest, IntervalCarriesTheRemainderIntoTheNextPeriod) {
    std::vector<double> times;
    runner.Every(0.5, [&](std::uint64_t number) {
        times.push_back(clock.GameTime());
        calls.push_back(Call{frame, number});
    });
    // Ticks are due at each multiple of 0.5 s and frames end at multiples of 0.15 s. The tick due
    // at 1.0 comes in frame 7, at 1.05, and the one due at 2.0 in frame 14, at 2.1.
    Frames(std::vector<double>(20, 0.15));
    EXPECT_THAT(calls, ElementsAre(Call{4, 0}, Call{7, 1}, Call{10, 2}, Call{14, 3}, Call{17, 4},
                                   Call{20, 5}));
    // Restarting the period at each tick would give 0.6, 1.2, 1.8, ... instead.
    const double expected[] = {0.6, 1.05, 1.5, 2.1, 2.55, 3.0};
    // Stops the test on a wrong count, since the loop below indexes `expected` by the size of
    // `times`.
    ASSERT_EQ(times.size(), std::size(expected));
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(times[i], expected[i], 1e-9) << "tick " << i;
    }
}

TEST_F(TimerRunnerTest, IntervalFirstTicksOnePeriodAfterItsStart) {
    // Moves the clock to 0.2 s before the start. A period measured from the clock's zero would be
    // due at 0.5 and tick in frame 3, which ends at 0.65.
    Frame(0.2);
    runner.Every(0.5, Record());
    Frames({0.25, 0.2, 0.1, 0.25, 0.2, 0.2});
    // Due at 0.7 and 1.2: the frames ending at 0.75 and 1.2.
    EXPECT_THAT(calls, ElementsAre(Call{4, 0}, Call{6, 1}));
}

TEST_F(TimerRunnerTest, LongFrameFiresEveryTickItSpans) {
    runner.Every(0.1, Record());
    // The frames end at 0.25, 0.5, 0.54 and 0.6 s. The first spans the ticks due at 0.1 and 0.2,
    // the second those at 0.3, 0.4 and 0.5, the third none and the fourth the one at 0.6.
    Frames({0.25, 0.25, 0.04, 0.06});
    EXPECT_THAT(
        calls, ElementsAre(Call{1, 0}, Call{1, 1}, Call{2, 2}, Call{2, 3}, Call{2, 4}, Call{4, 5}));
}

TEST_F(TimerRunnerTest, TicksPastTheCapOfAFrameAreSkippedAndThePhaseKept) {
    const double period = 0.001;
    runner.Every(period, Record());
    Frames({Clock::maxDelta, Clock::maxDelta, 0.0015});
    std::vector<Call> expected;
    // Taken from the runner so the test follows a change of the cap, as long as it stays below the
    // 250 ticks due in a full frame.
    constexpr auto cap = static_cast<std::uint64_t>(TimerRunner::maxTicksPerFrame);
    for (std::uint64_t i = 0; i < cap; ++i) {
        expected.push_back(Call{1, i});
    }
    // The first frame reached tick 249; the second goes on from 250.
    for (std::uint64_t i = 0; i < cap; ++i) {
        // Skipped ticks use up their numbers, so a callback can work out its due time from the
        // number: tick n is due at (n + 1) periods after the start.
        expected.push_back(Call{2, 250 + i});
    }
    // Tick 500 is due at 0.501 s, within the third frame; tick 501 at 0.502 s is not.
    expected.push_back(Call{3, 500});
    EXPECT_THAT(calls, ElementsAreArray(expected));
}

TEST_F(TimerRunnerTest, EveryRefusesPeriodsThatCannotBeTicked) {
    // 1e-7 is positive but still refused, so there is a lower limit above it. NaN fails every
    // ordering comparison, so a plain test for "not above zero" would let it through.
    const double periods[] = {0.0, -1.0, 1e-7, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (const double period : periods) {
        EXPECT_THROW(runner.Every(period, Record()), std::invalid_argument) << period;
    }
    // A refused call must leave no entry behind in the runner.
    EXPECT_EQ(runner.Count(), 0u);
}

struct SourceCase {
    const char* name;
    // Gives the three kinds of subscription one signature, so a single loop can drive them all.
    std::function<Subscription(TimerRunner&, TimerRunner::Callback, TimeSource)> start;
    TimeSource source;
    // Calls made in the four frames at time scale zero.
    std::size_t callsWhilePaused;
    // The total after the three further frames, including the paused ones.
    std::size_t callsInAll;
};

TEST_F(TimerRunnerTest, GameTimeStandsStillAtTimeScaleZeroAndRealTimeGoesOn) {
    const auto after = [](TimerRunner& timers, TimerRunner::Callback call, TimeSource source) {
        // A one-shot's callback takes no number, so the shared callback is wrapped and given 0.
        return timers.After(
            0.5, [call] { call(0); }, source);
    };
    const auto every = [](TimerRunner& timers, TimerRunner::Callback call, TimeSource source) {
        return timers.Every(0.5, std::move(call), source);
    };
    const auto stream = [](TimerRunner& timers, TimerRunner::Callback call, TimeSource source) {
        return timers.EveryFrame(std::move(call), source);
    };
    // Four paused frames of 0.2 s, then three at scale 1: game time reaches 0.6 s, real 1.4 s.
    const SourceCase cases[] = {
        {"one-shot, game", after, TimeSource::Game, 0, 1},
        {"one-shot, real", after, TimeSource::Real, 1, 1},
        {"interval, game", every, TimeSource::Game, 0, 1},
        {"interval, real", every, TimeSource::Real, 1, 2},
        {"stream, game", stream, TimeSource::Game, 0, 3},
        {"stream, real", stream, TimeSource::Real, 4, 7},
    };
    for (const SourceCase& test : cases) {
        SCOPED_TRACE(test.name);
        Clock local;
        TimerRunner timers{local};
        std::size_t count = 0;
        // The returned handle is dropped at once and the calls still come, so a subscription does
        // not depend on its handle staying alive.
        test.start(
            timers, [&count](std::uint64_t) { ++count; }, test.source);
        // Set before the first Advance, so no game time passes until the scale returns to 1. Real
        // time reaches 0.8 s meanwhile, enough for one tick of 0.5 s but not two.
        local.SetTimeScale(0);
        for (int i = 0; i < 4; ++i) {
            local.Advance(0.2);
            timers.Tick();
        }
        EXPECT_EQ(count, test.callsWhilePaused);
        local.SetTimeScale(1);
        for (int i = 0; i < 3; ++i) {
            local.Advance(0.2);
            timers.Tick();
        }
        EXPECT_EQ(count, test.callsInAll);
    }
}

TEST_F(TimerRunnerTest, StreamNumbersItsFramesFromTheFirstPassAfterItStarts) {
    Frame(0.1);
    runner.EveryFrame(Record());
    // Numbers count passes, not time: the 0.3 s frame is longer than the clamp and still gives one
    // call. Frame 1 came before the start, so number 0 falls in frame 2.
    Frames({0.02, 0.3, 0.01});
    EXPECT_THAT(calls, ElementsAre(Call{2, 0}, Call{3, 1}, Call{4, 2}));
}

TEST_F(TimerRunnerTest, StaleSubscriptionsAreNoOps) {
    // A default handle belongs to no runner; both calls on it must still work.
    const Subscription none;
    none.Dispose();
    EXPECT_FALSE(none.IsActive());

    const Subscription disposed = runner.After(0.1, RecordOnce());
    disposed.Dispose();
    disposed.Dispose();
    EXPECT_FALSE(disposed.IsActive());

    // The freed slot goes to the next subscription; the old handle must not reach it.
    const Subscription fresh = runner.EveryFrame(Record());
    // The two handles must differ even where they share a slot, so a handle has to carry more than
    // the slot's position.
    EXPECT_NE(fresh, disposed);
    disposed.Dispose();
    EXPECT_TRUE(fresh.IsActive());

    // This one ends by firing, not by Dispose, and its handle must go stale in the same way.
    const Subscription finished = runner.After(0.0, RecordOnce());
    Frame(0.2);
    EXPECT_FALSE(finished.IsActive());
    finished.Dispose();
    EXPECT_TRUE(fresh.IsActive());
    Frame(0.2);
    // The stream's two frames and the one-shot's call; nothing from the disposed timer.
    EXPECT_THAT(calls, ElementsAre(Call{1, 0}, Call{1, 0}, Call{2, 1}));
}

TEST_F(TimerRunnerTest, SubscriptionThatOutlivesItsRunnerReadsAsEnded) {
    auto timers = std::make_unique<TimerRunner>(clock);
    // The handle outlives the runner, so it must be able to tell that the runner is gone without
    // reading freed memory.
    const Subscription stream = timers->EveryFrame(Record());
    EXPECT_TRUE(stream.IsActive());
    timers.reset();
    EXPECT_FALSE(stream.IsActive());
    stream.Dispose();
}

TEST_F(TimerRunnerTest, DisposingItselfStopsTheTicksStillDueThisFrame) {
    // Declared first so the callback can capture it by reference; it is assigned before any pass
    // runs.
    Subscription interval;
    interval = runner.Every(0.1, [&](std::uint64_t number) {
        calls.push_back(Call{frame, number});
        interval.Dispose();
    });
    // Ticks are due at 0.1 and 0.2 s in this frame. The first disposes the interval, so the second
    // must be dropped although it was already due.
    Frame(0.25);
    Frame(0.25);
    EXPECT_THAT(calls, ElementsAre(Call{1, 0}));
    EXPECT_FALSE(interval.IsActive());
}

TEST_F(TimerRunnerTest, CallbackMayDisposeOthersBeforeAndAfterIt) {
    std::string trace;
    Subscription earlier = runner.EveryFrame([&](std::uint64_t) { trace += 'a'; });
    // Starts out empty because the middle callback must capture it before the third stream exists.
    // Calls follow the order of starting, so that stream has to be made last.
    Subscription later;
    runner.EveryFrame([&](std::uint64_t) {
        trace += 'b';
        earlier.Dispose();
        later.Dispose();
    });
    later = runner.EveryFrame([&](std::uint64_t) { trace += 'c'; });
    Frame(0.1);
    Frame(0.1);
    // Frame 1 runs a and b, and c is ended before its turn. Frame 2 runs b alone.
    EXPECT_EQ(trace, "abb");
    EXPECT_EQ(runner.Count(), 1u);
}

TEST_F(TimerRunnerTest, SubscriptionsMadeDuringAPassWaitForTheNextAndCountFromTheirStart) {
    // The first stream opens each frame's entry; the others add to it.
    std::vector<std::string> trace;
    runner.EveryFrame([&](std::uint64_t number) {
        trace.emplace_back("A");
        // True in the first pass only, so the three subscriptions are made once. None of them may
        // run in that pass, which is why the first entry is a bare "A".
        if (number == 0) {
            // `trace.back()` is this frame's entry because the first stream, being the oldest,
            // runs before the others in each pass.
            runner.EveryFrame([&](std::uint64_t) { trace.back() += 'B'; });
            runner.After(0.0, [&] { trace.back() += 'C'; });
            runner.Every(0.5, [&](std::uint64_t) { trace.back() += 'D'; });
        }
    });
    Frames(std::vector<double>(6, 0.1));
    // Made at 0.1 s: the interval's first tick is due at 0.6 s, the sixth frame.
    EXPECT_THAT(trace, ElementsAre("A", "ABC", "AB", "AB", "AB", "ABD"));
}

TEST_F(TimerRunnerTest, CallbackMayMakeManySubscriptionsWhileItRuns) {
    const std::string label = "a label long enough to live outside the callback object";
    std::vector<std::string> seen;
    // `label` is captured by copy, so its text belongs to the callback object and would be lost if
    // that object were moved or destroyed during the loop.
    runner.After(0.0, [&, label] {
        for (int i = 0; i < 100; ++i) {
            runner.EveryFrame([](std::uint64_t) {});
        }
        // Read after the array has grown: the running callback must not have moved.
        seen.push_back(label);
    });
    Frame(0.1);
    EXPECT_THAT(seen, ElementsAre(label));
    // The one-shot has ended by firing, so only the streams it made are left.
    EXPECT_EQ(runner.Count(), 100u);
}

/// Runs an action as the callback holding it is destroyed.
struct OnRelease {
    std::function<void()> action;
    // `action` must be set by the time this runs: calling an empty std::function throws, and an
    // exception leaving a destructor ends the program.
    ~OnRelease() { action(); }
};

TEST_F(TimerRunnerTest, CallbackCapturesMayCallBackInWhenTheyAreReleased) {
    const Subscription victim = runner.EveryFrame(Record());
    auto release = std::make_shared<OnRelease>();
    // The action ends another subscription and adds 100 more, so it re-enters the runner in the
    // middle of a Dispose. It does not capture `release`, which would form a cycle and keep the
    // object alive.
    release->action = [&] {
        victim.Dispose();
        for (int i = 0; i < 100; ++i) {
            runner.EveryFrame([](std::uint64_t) {});
        }
    };
    const Subscription holder = runner.After(1.0, [release] {});
    // Gives up the test's own reference, so the callback holds the last one and disposing `holder`
    // runs the action.
    release.reset();
    holder.Dispose();
    EXPECT_FALSE(victim.IsActive());
    // `victim` and `holder` are both gone, so only the streams made by the action remain.
    EXPECT_EQ(runner.Count(), 100u);
    Frame(0.1);
    EXPECT_THAT(calls, IsEmpty());
}

struct FailureCase {
    // Also the start of the expected error line, so it must match the runner's wording.
    const char* kind;
    std::function<Subscription(TimerRunner&, std::function<void()>)> start;
};

TEST_F(TimerRunnerTest, ThrowingCallbackEndsOnlyItselfWithOneErrorLine) {
    const FailureCase cases[] = {
        {"one-shot timer",
         [](TimerRunner& timers, std::function<void()> fail) { return timers.After(0.0, fail); }},
        {"interval",
         [](TimerRunner& timers, std::function<void()> fail) {
             // A period of 0.05 s puts two ticks in each 0.1 s frame, so a single attempt also
             // shows that the second tick of the failing frame is dropped.
             return timers.Every(0.05, [fail](std::uint64_t) { fail(); });
         }},
        {"every-frame stream",
         [](TimerRunner& timers, std::function<void()> fail) {
             return timers.EveryFrame([fail](std::uint64_t) { fail(); });
         }},
    };
    for (const FailureCase& test : cases) {
        SCOPED_TRACE(test.kind);
        // A new capture for each row, so the count of one error line is not mixed with those of
        // earlier rows.
        LogCapture lines;
        calls.clear();
        int attempts = 0;
        const Subscription failing = test.start(runner, [&] {
            ++attempts;
            throw std::runtime_error("boom");
        });
        // Started after the failing subscription, so it comes later in the same pass and shows
        // that the exception did not cut the pass short.
        const Subscription after = runner.EveryFrame(Record());
        Frame(0.1);
        Frame(0.1);
        EXPECT_EQ(attempts, 1);
        EXPECT_FALSE(failing.IsActive());
        // Only the size is compared, because the fixture's frame counter keeps rising from row to
        // row.
        EXPECT_EQ(calls.size(), 2u) << "the stream after it went on";
        ASSERT_EQ(lines.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(lines.Contains(LogLevel::Error, std::string(test.kind) + " ended by an "
                                                                             "exception: boom"));
        // The runner is shared by all the rows; left running, this stream would add its own two
        // calls to the next row's count.
        after.Dispose();
    }
}

TEST_F(TimerRunnerTest, ThrowingSomethingElseIsCaughtToo) {
    // An int does not derive from std::exception, so only a catch-all handler can stop it and
    // there is no message to log.
    const Subscription failing = runner.EveryFrame([](std::uint64_t) { throw 7; });
    Frame(0.1);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a std::exception"));
}

TEST_F(TimerRunnerTest, TickFromInsideACallbackIsRefused) {
    runner.EveryFrame([&](std::uint64_t number) {
        calls.push_back(Call{frame, number});
        // The nested pass must return without calling anything; otherwise this callback would call
        // itself without end. The outer pass goes on, so the frame records one call.
        runner.Tick();
    });
    Frame(0.1);
    EXPECT_THAT(calls, ElementsAre(Call{1, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inside a timer callback"));
}

TEST_F(TimerRunnerTest, DisposeAllFromACallbackEndsTheRestOfThePass) {
    std::string trace;
    const Subscription first = runner.EveryFrame([&](std::uint64_t) {
        trace += 'a';
        // Ends the stream that is running as well as the one-shot due later in the same pass, so
        // "b" is never written.
        runner.DisposeAll();
    });
    const Subscription second = runner.After(0.0, [&] { trace += 'b'; });
    Frame(0.1);
    // A second frame shows that nothing was merely put off to the next pass.
    Frame(0.1);
    EXPECT_EQ(trace, "a");
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(runner.Count(), 0u);
}

}  // namespace
}  // namespace engine
