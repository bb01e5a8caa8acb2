// Frame routines: when each wait resumes, awaited child routines, stopping and starting
// from inside a pass, stale handles, failures and owners that go away.
#include "engine/time/RoutineRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Tracked.h"

namespace engine {
namespace {

// Drives coroutine routines through a runner by hand: a case starts them, steps a clock, calls
// Resume for each pass and then looks at counters, traces and handles. A routine's code up to its
// first wait runs inside Start, and later passes continue it from where it waits. The small
// routines below report through references to locals of the case, which must outlive them, and
// sentinels placed in their frames show when a frame is destroyed. Many cases stop, start or fail
// routines from within a pass, while the runner is still working through its routines.
struct Owner : Tracked {};

/// Counts frames destroyed: a local of the routines below.
struct Sentinel {
    int& destroyed;
    ~Sentinel() { ++destroyed; }
};

/// Runs an action when the frame holding it is destroyed.
struct OnDestroy {
    std::function<void()> action;
    ~OnDestroy() { action(); }
};

// Counts before it waits, so the total is one for Start plus one for each pass that resumed it.
Routine Counter(int& resumes) {
    for (;;) {
        ++resumes;
        co_await NextFrame{};
    }
}

// The sentinel is built when the body first runs, so a frame that never ran adds nothing to
// destroyed.
Routine GuardedCounter(int& resumes, int& destroyed) {
    Sentinel sentinel{destroyed};
    for (;;) {
        ++resumes;
        co_await NextFrame{};
    }
}

/// Appends its id to the trace at every resume.
Routine Tracer(std::string& trace, char id) {
    for (;;) {
        trace += id;
        co_await NextFrame{};
    }
}

Routine Finishes(int& runs) {
    ++runs;
    co_return;
}

class RoutineRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }

    // The clock moves first, so a wait that ends within this step ends in this very pass.
    void Frame(double delta) {
        clock.Advance(delta);
        runner.Resume(clock);
    }

    // Declared before the runner, which is bound to it: members are destroyed in reverse order, so
    // the clock outlives the runner.
    Clock clock;
    RoutineRunner runner{clock};
    LogCapture log;
};

TEST_F(RoutineRunnerTest, FirstSegmentRunsAtStartThenOneResumePerPass) {
    int resumes = 0;
    const RoutineHandle handle = runner.Start(Counter(resumes));
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(runner.IsRunning(handle));
    EXPECT_EQ(runner.Count(), 1u);

    const double steps[] = {0.016, 0.2, 0.0, 0.033};
    // Pass n expects 1 + n resumes whatever the step length; the 0.0 step counts like the others.
    for (int pass = 1; const double step : steps) {
        Frame(step);
        EXPECT_EQ(resumes, 1 + pass++);
    }
    // A pass without a clock step is still a pass.
    runner.Resume(clock);
    EXPECT_EQ(resumes, 6);
}

TEST_F(RoutineRunnerTest, RoutineThatNeverWaitsFinishesInsideStart) {
    int runs = 0;
    const RoutineHandle handle = runner.Start(Finishes(runs));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_EQ(runner.Count(), 0u);
}

enum class Time { Game, Real };

Routine WaitSeconds(Time time, double seconds, bool& resumed) {
    if (time == Time::Game) {
        co_await WaitForSeconds{seconds};
    } else {
        co_await WaitForRealSeconds{seconds};
    }
    resumed = true;
}

struct SecondsCase {
    const char* name;
    Time time;
    double seconds;
    float timeScale;
    std::vector<double> steps;
    /// 1-based pass that resumes the routine; 0 for never.
    int resumePass;
};

class RoutineSecondsTest : public RoutineRunnerTest,
                           public ::testing::WithParamInterface<SecondsCase> {};

// Steps add up until the wait's length is reached. With a scale of 2, steps of 0.2 give 0.4 and
// then 0.8 of game time, so a wait of 0.5 ends on pass 2; in real time they give 0.2, 0.4 and 0.6,
// so it ends on pass 3.
TEST_P(RoutineSecondsTest, ResumesOnTheFirstPassAtOrPastTheDeadline) {
    const SecondsCase& c = GetParam();
    clock.SetTimeScale(c.timeScale);
    bool resumed = false;
    runner.Start(WaitSeconds(c.time, c.seconds, resumed));
    EXPECT_FALSE(resumed) << "a wait never ends at once";
    int resumePass = 0;
    for (int pass = 1; const double step : c.steps) {
        Frame(step);
        if (resumed && resumePass == 0) {
            resumePass = pass;
        }
        ++pass;
    }
    EXPECT_EQ(resumePass, c.resumePass);
    EXPECT_EQ(runner.Count(), c.resumePass == 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineSecondsTest,
    ::testing::Values(
        SecondsCase{"UnevenStepsReachTheDeadlineExactly",
                    Time::Game,
                    1.0,
                    1,
                    {0.125, 0.25, 0.0625, 0.25, 0.25, 0.0625, 0.1},
                    6},
        SecondsCase{"UnevenStepsPassTheDeadline", Time::Game, 0.5, 1, {0.15, 0.15, 0.25, 0.1}, 3},
        SecondsCase{"GameTimeFollowsTheScale", Time::Game, 0.5, 2, {0.2, 0.2, 0.2}, 2},
        SecondsCase{"GameTimeStandsStillAtScaleZero",
                    Time::Game,
                    1.0,
                    0,
                    {0.25, 0.25, 0.25, 0.25, 0.25, 0.25},
                    0},
        SecondsCase{
            "RealTimeIgnoresScaleZero", Time::Real, 1.0, 0, {0.25, 0.25, 0.25, 0.25, 0.25}, 4},
        SecondsCase{"RealTimeIgnoresScaleTwo", Time::Real, 0.5, 2, {0.2, 0.2, 0.2}, 3},
        SecondsCase{"ZeroWaitsForTheNextPass", Time::Game, 0.0, 1, {0.1, 0.1}, 1},
        SecondsCase{"ZeroWaitsForTheNextPassEvenAtScaleZero", Time::Game, 0.0, 0, {0.1}, 1},
        SecondsCase{"NegativeWaitsForTheNextPass", Time::Real, -3.0, 1, {0.01}, 1},
        SecondsCase{"NaNWaitsForTheNextPass", Time::Game, std::nan(""), 1, {0.01}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

Routine TwoHalfSeconds(std::string& trace) {
    co_await WaitForSeconds{0.5};
    trace += 'a';
    co_await WaitForSeconds{0.5};
    trace += 'b';
}

TEST_F(RoutineRunnerTest, EachSecondsWaitCountsFromWhenItBegan) {
    std::string trace;
    runner.Start(TwoHalfSeconds(trace));
    // The first wait ends at 0.625, so the second ends at 1.125 (not at 1.0).
    const double steps[] = {0.25, 0.125, 0.25, 0.25, 0.125, 0.125};
    // Game time after the passes is 0.25, 0.375, 0.625, 0.875, 1.0 and 1.125.
    const char* expected[] = {"", "", "a", "a", "a", "ab"};
    for (std::size_t pass = 0; pass < std::size(steps); ++pass) {
        Frame(steps[pass]);
        EXPECT_EQ(trace, expected[pass]) << "pass " << pass + 1;
    }
}

TEST_F(RoutineRunnerTest, WaitBegunBetweenPassesCountsFromTheBoundClock) {
    for (int i = 0; i < 4; ++i) {
        Frame(0.25);
    }
    // Given no clock, this runner knows only the time of its last Resume, here 1.0.
    RoutineRunner unbound;
    unbound.Resume(clock);
    // Game time 1.25, between passes, as from a component's update.
    clock.Advance(0.25);
    bool boundResumed = false;
    bool unboundResumed = false;
    runner.Start(WaitSeconds(Time::Game, 0.5, boundResumed));
    unbound.Start(WaitSeconds(Time::Game, 0.5, unboundResumed));
    // The passes run at 1.25, 1.5 and 1.75. A half second counted from 1.0 ends on the second, one
    // counted from 1.25 on the third.
    const bool expected[][2] = {{false, false}, {false, true}, {true, true}};
    for (const auto& [bound, unboundToo] : expected) {
        runner.Resume(clock);
        unbound.Resume(clock);
        EXPECT_EQ(boundResumed, bound) << "counts from 1.25, ends at 1.75";
        EXPECT_EQ(unboundResumed, unboundToo) << "counts from its last pass at 1.0";
        clock.Advance(0.25);
    }
}

Routine AwaitFlag(const bool& flag, int& tests, bool& resumed) {
    // Capturing by reference works because the coroutine's frame, with its parameters, stays alive
    // while the routine is suspended.
    co_await WaitUntil{[&] {
        ++tests;
        return flag;
    }};
    resumed = true;
}

TEST_F(RoutineRunnerTest, WaitUntilTestsOncePerPassAndResumesWhenTrue) {
    bool flag = true;
    int tests = 0;
    bool resumed = false;
    runner.Start(AwaitFlag(flag, tests, resumed));
    // Start only registers the wait; the predicate is first called by a pass.
    EXPECT_EQ(tests, 0);
    EXPECT_FALSE(resumed) << "already true still waits for the next pass";
    flag = false;
    for (int pass = 1; pass <= 3; ++pass) {
        Frame(0.01 * pass);
        EXPECT_EQ(tests, pass);
        EXPECT_FALSE(resumed);
    }
    flag = true;
    Frame(0.02);
    EXPECT_EQ(tests, 4);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(runner.Count(), 0u);
}

// Takes its handle by reference, because the handle is known only after Start returns; the wait
// test reads it in the next pass, when it is filled in.
Routine StopsItselfFromItsWaitTest(RoutineRunner& runner, const RoutineHandle& self, int& started,
                                   bool& resumed, int& destroyed) {
    Sentinel sentinel{destroyed};
    co_await WaitUntil{[&] {
        runner.Stop(self);
        runner.Start(Counter(started));
        return true;
    }};
    resumed = true;
}

TEST_F(RoutineRunnerTest, WaitTestMayStopItsOwnRoutineAndStartOthers) {
    int started = 0;
    bool resumed = false;
    int destroyed = 0;
    RoutineHandle self;
    self = runner.Start(StopsItselfFromItsWaitTest(runner, self, started, resumed, destroyed));
    Frame(0.1);
    EXPECT_FALSE(resumed) << "stopped by its own test, even though the test said true";
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(started, 1);
    // What remains is the counter started by the test. It ran its first segment in that pass and
    // is resumed only by the next one.
    EXPECT_EQ(runner.Count(), 1u);
    Frame(0.2);
    EXPECT_EQ(started, 2);
}

enum class AwaitStyle { Operator, WaitFor };

Routine AwaitOperation(std::shared_ptr<AsyncOperation> operation, AwaitStyle style, bool& resumed) {
    if (style == AwaitStyle::Operator) {
        co_await operation;
    } else {
        co_await WaitFor{operation};
    }
    resumed = true;
}

// MarkDone resumes nothing itself; the routine goes on when the next pass finds the operation
// done. Both ways of awaiting must agree, also for a null pointer, which still costs one pass.
TEST_F(RoutineRunnerTest, AsyncOperationResumesOnTheFirstPassAfterItIsDone) {
    for (const AwaitStyle style : {AwaitStyle::Operator, AwaitStyle::WaitFor}) {
        auto operation = std::make_shared<AsyncOperation>();
        bool resumed = false;
        runner.Start(AwaitOperation(operation, style, resumed));
        Frame(0.1);
        Frame(0.05);
        EXPECT_FALSE(resumed);
        operation->MarkDone();
        EXPECT_FALSE(resumed);
        Frame(0.07);
        EXPECT_TRUE(resumed);

        bool emptyResumed = false;
        runner.Start(AwaitOperation(nullptr, style, emptyResumed));
        EXPECT_FALSE(emptyResumed);
        Frame(0.02);
        EXPECT_TRUE(emptyResumed) << "an empty operation counts as done";
    }
}

enum class ChildWait { None, NextFrame, Seconds };

Routine Child(std::string& trace, ChildWait wait) {
    trace += "c1 ";
    if (wait == ChildWait::NextFrame) {
        co_await NextFrame{};
    } else if (wait == ChildWait::Seconds) {
        co_await WaitForSeconds{0.5};
    }
    trace += "c2 ";
}

// Adds a level, so a wait deep in the chain has to hold back two waiting routines.
Routine Middle(std::string& trace, ChildWait wait) {
    trace += "m1 ";
    co_await Child(trace, wait);
    trace += "m2 ";
}

Routine Parent(std::string& trace, ChildWait wait) {
    trace += "p1 ";
    co_await Middle(trace, wait);
    trace += "p2 ";
    co_await NextFrame{};
    trace += "p3 ";
}

struct ChildCase {
    const char* name;
    ChildWait wait;
    /// The trace after Start, then after each pass of 0.25 s.
    std::vector<std::string> traces;
};

class RoutineChildTest : public RoutineRunnerTest,
                         public ::testing::WithParamInterface<ChildCase> {};

// When the innermost child ends, its waiting callers go on within the same pass. In the seconds
// case, the first pass of 0.25 leaves the trace unchanged, then the 0.5 wait ends and c2, m2 and
// p2 are written together; p3 takes one more pass because of the parent's own wait.
TEST_P(RoutineChildTest, ParentGoesOnWhenTheAwaitedChainFinishes) {
    const ChildCase& c = GetParam();
    std::string trace;
    runner.Start(Parent(trace, c.wait));
    EXPECT_EQ(trace, c.traces[0]);
    for (std::size_t pass = 1; pass < c.traces.size(); ++pass) {
        Frame(0.25);
        EXPECT_EQ(trace, c.traces[pass]) << "pass " << pass;
    }
    EXPECT_EQ(runner.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, RoutineChildTest,
    ::testing::Values(ChildCase{"FinishingAtOnceGoesOnInTheSameSegment",
                                ChildWait::None,
                                {"p1 m1 c1 c2 m2 p2 ", "p1 m1 c1 c2 m2 p2 p3 "}},
                      ChildCase{"WaitingAFrame",
                                ChildWait::NextFrame,
                                {"p1 m1 c1 ", "p1 m1 c1 c2 m2 p2 ", "p1 m1 c1 c2 m2 p2 p3 "}},
                      ChildCase{"WaitingSecondsUsesTheChildsWait",
                                ChildWait::Seconds,
                                {"p1 m1 c1 ", "p1 m1 c1 ", "p1 m1 c1 c2 m2 p2 ",
                                 "p1 m1 c1 c2 m2 p2 p3 "}}),
    [](const auto& info) { return std::string(info.param.name); });

Routine GuardedChild(int& destroyed, bool& resumed) {
    Sentinel sentinel{destroyed};
    co_await NextFrame{};
    resumed = true;
}

Routine GuardedParent(int& destroyed, bool& resumed) {
    Sentinel sentinel{destroyed};
    co_await GuardedChild(destroyed, resumed);
    resumed = true;
}

TEST_F(RoutineRunnerTest, StoppingAParentDestroysTheChildItAwaits) {
    int destroyed = 0;
    bool resumed = false;
    const RoutineHandle handle = runner.Start(GuardedParent(destroyed, resumed));
    runner.Stop(handle);
    // Checked without a pass in between: Stop itself frees both frames, the child's and the
    // parent's.
    EXPECT_EQ(destroyed, 2);
    Frame(0.1);
    EXPECT_FALSE(resumed);
}

Routine Fails(const char* message) {
    // Waiting first makes the failure happen during a pass and not inside Start.
    co_await NextFrame{};
    throw std::runtime_error(message);
}

Routine CatchesChild(std::string& trace) {
    try {
        // The child's exception comes out of this co_await like one from a plain call.
        co_await Fails("child failed");
    } catch (const std::runtime_error& error) {
        trace += error.what();
    }
    trace += " and went on";
}

TEST_F(RoutineRunnerTest, ChildFailureIsThrownIntoTheParentWhichMayCatchIt) {
    std::string trace;
    runner.Start(CatchesChild(trace));
    Frame(0.1);
    EXPECT_EQ(trace, "child failed and went on");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

enum class FailAt { FirstSegment, AfterAWait, WaitTest, UncaughtInChild, UnknownType };

Routine FailsAt(FailAt where) {
    switch (where) {
        case FailAt::FirstSegment:
            throw std::runtime_error("lights out");
        case FailAt::AfterAWait:
            co_await NextFrame{};
            throw std::runtime_error("lights out");
        case FailAt::WaitTest:
            // The return type is spelled out because a body that only throws would deduce void.
            co_await WaitUntil{[]() -> bool { throw std::runtime_error("lights out"); }};
            break;
        case FailAt::UncaughtInChild:
            co_await Fails("lights out");
            break;
        case FailAt::UnknownType:
            co_await NextFrame{};
            // Not a std::exception, so it carries no message to log and the error line speaks of
            // an unknown type.
            throw 42;
    }
    // Unreached in every case: the failure ends the routine.
    throw std::logic_error("went on after the failure");
}

class RoutineFailureTest : public RoutineRunnerTest,
                           public ::testing::WithParamInterface<FailAt> {};

// The failing routine stands between two counters, so both a neighbour before it and one after it
// must go on: one segment at Start and two passes make 3. In the first-segment case the failure is
// over before Start returns, and the handle it returns is simply not running.
TEST_P(RoutineFailureTest, EndsOnlyThatRoutineWithOneErrorLine) {
    int before = 0;
    int after = 0;
    runner.Start(Counter(before));
    const RoutineHandle failing = runner.Start(FailsAt(GetParam()));
    runner.Start(Counter(after));
    Frame(0.1);
    Frame(0.2);
    EXPECT_FALSE(runner.IsRunning(failing));
    EXPECT_EQ(runner.Count(), 2u);
    EXPECT_EQ(before, 3);
    EXPECT_EQ(after, 3);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             GetParam() == FailAt::UnknownType ? "unknown type" : "lights out"));
}

std::string FailAtName(const ::testing::TestParamInfo<FailAt>& info) {
    // Indexed by the enumerator's value, so the order must be that of FailAt and each new value
    // needs a name.
    const char* names[] = {"FirstSegment", "AfterAWait", "WaitTest", "UncaughtInChild",
                           "UnknownType"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Failures, RoutineFailureTest,
                         ::testing::Values(FailAt::FirstSegment, FailAt::AfterAWait,
                                           FailAt::WaitTest, FailAt::UncaughtInChild,
                                           FailAt::UnknownType),
                         FailAtName);

// The targets are read only after the first wait, so the caller can add handles to the vector
// after starting this routine. It then waits for ever, which keeps it in the runner's count.
Routine StopsOthersOnFirstPass(RoutineRunner& runner, const std::vector<RoutineHandle>& targets) {
    co_await NextFrame{};
    for (const RoutineHandle target : targets) {
        runner.Stop(target);
    }
    for (;;) {
        co_await NextFrame{};
    }
}

TEST_F(RoutineRunnerTest, StopFromInsideAPassDestroysAtOnceAndSkipsTheRest) {
    int earlier = 0;
    int later = 0;
    int destroyed = 0;
    std::vector<RoutineHandle> targets;
    targets.push_back(runner.Start(GuardedCounter(earlier, destroyed)));
    runner.Start(StopsOthersOnFirstPass(runner, targets));
    targets.push_back(runner.Start(GuardedCounter(later, destroyed)));
    Frame(0.1);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(earlier, 2) << "resumed earlier in the pass";
    EXPECT_EQ(later, 1) << "stopped before its turn";
    EXPECT_EQ(runner.Count(), 1u);
    Frame(0.3);
    EXPECT_EQ(earlier, 2);
    EXPECT_EQ(later, 1);
}

Routine StopsItself(RoutineRunner& runner, const RoutineHandle& self, int stopAtPass,
                    std::string& trace, int& destroyed) {
    Sentinel sentinel{destroyed};
    for (int pass = 0;; ++pass) {
        trace += static_cast<char>('a' + pass);
        if (pass == stopAtPass) {
            // In the first segment its handle is not known yet.
            if (pass == 0) {
                runner.StopAll();
            } else {
                runner.Stop(self);
            }
            // The routine is still executing here, yet it already counts as stopped; its frame is
            // destroyed only once it reaches the next wait.
            EXPECT_FALSE(runner.IsRunning(self));
            trace += '!';
        }
        co_await NextFrame{};
    }
}

TEST_F(RoutineRunnerTest, RoutineStoppingItselfRunsOnToItsNextWaitAndEnds) {
    for (const int stopAtPass : {0, 1, 2}) {
        std::string trace;
        int destroyed = 0;
        RoutineHandle self;
        self = runner.Start(StopsItself(runner, self, stopAtPass, trace, destroyed));
        for (int pass = 0; pass < 4; ++pass) {
            Frame(0.05 + 0.01 * pass);
        }
        // Stopping on pass 1 gives "ab!": the letters up to that pass, the mark written after the
        // stop, and nothing from the passes that follow.
        const std::string expected = std::string("abc").substr(0, stopAtPass + 1) + "!";
        EXPECT_EQ(trace, expected);
        EXPECT_EQ(destroyed, 1);
        EXPECT_FALSE(runner.IsRunning(self));
        EXPECT_EQ(runner.Count(), 0u);
    }
}

Routine StartsCounters(RoutineRunner& runner, std::vector<int>& resumes, std::string& trace) {
    co_await NextFrame{};
    // Enough starts to grow the runner's array while this frame is mid-segment.
    for (int& counter : resumes) {
        runner.Start(Counter(counter));
    }
    trace += "started";
    co_await NextFrame{};
    trace += " resumed";
}

TEST_F(RoutineRunnerTest, RoutinesStartedDuringAPassWaitForTheNextOne) {
    std::vector<int> resumes(64, 0);
    std::string trace;
    runner.Start(StartsCounters(runner, resumes, trace));
    Frame(0.1);
    EXPECT_EQ(trace, "started");
    // Each has run its first segment inside Start but was not resumed by the pass that started it.
    EXPECT_EQ(resumes, std::vector<int>(64, 1));
    EXPECT_EQ(runner.Count(), 65u);
    Frame(0.02);
    EXPECT_EQ(trace, "started resumed");
    EXPECT_EQ(resumes, std::vector<int>(64, 2));
}

TEST_F(RoutineRunnerTest, ResumeOrderIsStartOrderAcrossStopsAndStarts) {
    std::string trace;
    std::vector<RoutineHandle> handles;
    for (const char id : std::string("12345")) {
        handles.push_back(runner.Start(Tracer(trace, id)));
    }
    runner.Stop(handles[1]);
    runner.Stop(handles[3]);
    handles.push_back(runner.Start(Tracer(trace, '6')));
    // Drops the letters written by the first segments, so that only the next pass is read.
    trace.clear();
    Frame(0.1);
    // 6 comes last although two earlier routines had been stopped before it started.
    EXPECT_EQ(trace, "1356");
    // The pass squeezed out the stopped ones: the handles must still name the right routines.
    runner.Stop(handles[4]);
    trace.clear();
    Frame(0.1);
    EXPECT_EQ(trace, "136");
    EXPECT_TRUE(runner.IsRunning(handles[5]));
}

// In the case below it belongs to the owner it names, so its first pass also stops itself, and it
// never gets past the following wait.
Routine StopsOwnerOnFirstPass(RoutineRunner& runner, Handle owner, int& resumes) {
    for (;;) {
        co_await NextFrame{};
        ++resumes;
        runner.StopOwnedBy(owner);
    }
}

TEST_F(RoutineRunnerTest, StopOwnedByStopsOnlyThatOwnersRoutines) {
    Owner first;
    Owner second;
    int selfStopping = 0, firstLater = 0, secondOwned = 0, unowned = 0, destroyed = 0;
    runner.Start(StopsOwnerOnFirstPass(runner, first.GetHandle(), selfStopping), first.GetHandle());
    runner.Start(GuardedCounter(firstLater, destroyed), first.GetHandle());
    runner.Start(Counter(secondOwned), second.GetHandle());
    runner.Start(Counter(unowned));
    // The unowned routine has an empty owner too, and it must not be matched by this call.
    runner.StopOwnedBy(Handle{});
    EXPECT_EQ(runner.Count(), 4u) << "an empty owner names no routine";
    Frame(0.1);
    EXPECT_EQ(selfStopping, 1);
    EXPECT_EQ(firstLater, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(runner.Count(), 2u);
    Frame(0.1);
    EXPECT_EQ(selfStopping, 1);
    EXPECT_EQ(secondOwned, 3);
    EXPECT_EQ(unowned, 3);
}

TEST_F(RoutineRunnerTest, RoutineOfAGoneOwnerEndsWithoutResuming) {
    auto owner = std::make_unique<Owner>();
    int resumes = 0;
    int destroyed = 0;
    const RoutineHandle handle =
        runner.Start(GuardedCounter(resumes, destroyed), owner->GetHandle());
    Frame(0.1);
    EXPECT_EQ(resumes, 2);
    // The runner is not told here; its next pass finds the owner's handle stale and destroys the
    // frame without resuming it.
    owner.reset();
    Frame(0.1);
    EXPECT_EQ(resumes, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_EQ(runner.Count(), 0u);

    // The temporary owner dies at the end of this statement, so the handle is stale before it is
    // used.
    const Handle gone = std::make_unique<Owner>()->GetHandle();
    const RoutineHandle never = runner.Start(GuardedCounter(resumes, destroyed), gone);
    EXPECT_EQ(resumes, 2) << "a routine of a gone owner does not run at all";
    EXPECT_FALSE(runner.IsRunning(never));
}

TEST_F(RoutineRunnerTest, StaleHandlesNeverReachAReusedSlot) {
    int runs = 0;
    const RoutineHandle finished = runner.Start(Finishes(runs));
    int resumes = 0;
    const RoutineHandle reused = runner.Start(Counter(resumes));
    ASSERT_EQ(reused.index, finished.index) << "the finished routine's slot is reused";
    // The slot number is the same, so the generation is what tells the old handle from the new
    // one.
    EXPECT_NE(reused.generation, finished.generation);

    const RoutineHandle stopped = runner.Start(Counter(resumes));
    runner.Stop(stopped);
    int later = 0;
    const RoutineHandle reusedAgain = runner.Start(Counter(later));
    ASSERT_EQ(reusedAgain.index, stopped.index);

    for (const RoutineHandle stale : {finished, stopped, RoutineHandle{}}) {
        EXPECT_FALSE(runner.IsRunning(stale));
        runner.Stop(stale);
    }
    EXPECT_TRUE(runner.IsRunning(reused));
    EXPECT_TRUE(runner.IsRunning(reusedAgain));
    Frame(0.1);
    // Two counters share this total: one first segment each, plus one pass for the one still
    // running.
    EXPECT_EQ(resumes, 3);
    EXPECT_EQ(later, 2);
}

Routine ResumesTheRunner(RoutineRunner& runner, const Clock& clock, int& resumes) {
    for (;;) {
        ++resumes;
        // A nested pass is refused with an error line, and the routine carries on.
        runner.Resume(clock);
        co_await NextFrame{};
    }
}

TEST_F(RoutineRunnerTest, ResumeFromInsideARoutineIsRefused) {
    int resumes = 0;
    int other = 0;
    runner.Start(Counter(other));
    runner.Start(ResumesTheRunner(runner, clock, resumes));
    // The first segment already runs inside Start, so the refusal comes before any pass; the next
    // pass brings the second. Had the nested call gone through, the other counter would end above
    // 2.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    Frame(0.1);
    EXPECT_EQ(resumes, 2);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

Routine WithExitAction(std::function<void()> action) {
    // Lives in the frame, so the action runs whenever the frame goes, by finishing or by being
    // stopped.
    OnDestroy onDestroy{std::move(action)};
    co_await NextFrame{};
    co_await NextFrame{};
}

enum class EndedBy { Stop, Finishing, StopAll, OwnerGone, RunnerDestroyed };

class RoutineFrameDestructorTest : public RoutineRunnerTest,
                                   public ::testing::WithParamInterface<EndedBy> {};

TEST_P(RoutineFrameDestructorTest, MayStopAndStartRoutines) {
    auto local = std::make_unique<RoutineRunner>(clock);
    // Raw: while the runner is being destroyed, the unique_ptr already reads as empty.
    RoutineRunner* const runnerInUse = local.get();
    auto owner = std::make_unique<Owner>();
    int neighbour = 0;
    int started = 0;
    int startedDestroyed = 0;
    RoutineHandle neighbourHandle;
    RoutineHandle startedHandle;
    // The action runs while the runner is itself destroying a frame, and it both stops and starts
    // routines then. It captures the two handles by reference and reads neighbourHandle at that
    // moment, when it has been assigned.
    const RoutineHandle ending = local->Start(
        WithExitAction([&] {
            runnerInUse->Stop(neighbourHandle);
            startedHandle = runnerInUse->Start(GuardedCounter(started, startedDestroyed));
        }),
        owner->GetHandle());
    neighbourHandle = local->Start(Counter(neighbour));

    switch (GetParam()) {
        case EndedBy::Stop:
            local->Stop(ending);
            break;
        case EndedBy::Finishing:
            // Two passes, one for each wait of the routine; the second runs it to its end.
            clock.Advance(0.1);
            local->Resume(clock);
            clock.Advance(0.1);
            local->Resume(clock);
            break;
        case EndedBy::StopAll:
            local->StopAll();
            break;
        case EndedBy::OwnerGone:
            owner.reset();
            clock.Advance(0.1);
            local->Resume(clock);
            break;
        case EndedBy::RunnerDestroyed:
            local.reset();
            break;
    }
    EXPECT_EQ(started, 1) << "the started routine ran its first segment";
    // With the runner gone, all that is left to check is that the routine started during its
    // destruction was destroyed as well.
    if (!local) {
        EXPECT_EQ(startedDestroyed, 1);
        return;
    }
    EXPECT_FALSE(local->IsRunning(ending));
    EXPECT_FALSE(local->IsRunning(neighbourHandle));
    // StopAll also ends what is started while it works; after the other endings the new routine
    // lives on, and one more pass takes its count from 1 to 2.
    const bool stopsEverything = GetParam() == EndedBy::StopAll;
    EXPECT_EQ(local->IsRunning(startedHandle), !stopsEverything);
    const int neighbourBefore = neighbour;
    clock.Advance(0.1);
    local->Resume(clock);
    EXPECT_EQ(neighbour, neighbourBefore);
    EXPECT_EQ(started, stopsEverything ? 1 : 2);
}

std::string EndedByName(const ::testing::TestParamInfo<EndedBy>& info) {
    // Must follow the order of EndedBy, whose values index it.
    const char* names[] = {"Stop", "Finishing", "StopAll", "OwnerGone", "RunnerDestroyed"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Reentry, RoutineFrameDestructorTest,
                         ::testing::Values(EndedBy::Stop, EndedBy::Finishing, EndedBy::StopAll,
                                           EndedBy::OwnerGone, EndedBy::RunnerDestroyed),
                         EndedByName);

TEST_F(RoutineRunnerTest, StopAllAndDestructionFreeEverySuspendedFrame) {
    int destroyed = 0;
    bool resumed = false;
    int resumes = 0;
    bool flag = false;
    int tests = 0;
    {
        RoutineRunner local{clock};
        for (int round = 0; round < 2; ++round) {
            local.Start(GuardedParent(destroyed, resumed));
            local.Start(GuardedCounter(resumes, destroyed));
            local.Start(WaitSeconds(Time::Game, 10, resumed));
            local.Start(AwaitFlag(flag, tests, resumed));
            // The first round ends by StopAll, the second by the runner's destructor at the end of
            // the block. Each round destroys three sentinels: two in the guarded parent and its
            // child, one in the guarded counter.
            if (round == 0) {
                local.StopAll();
                EXPECT_EQ(destroyed, 3);
                EXPECT_EQ(local.Count(), 0u);
            }
        }
    }
    EXPECT_EQ(destroyed, 6);
    EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace engine
