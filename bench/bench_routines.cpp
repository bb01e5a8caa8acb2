// The cost of one routine pass: 1,000 routines waiting a frame against 1,000 per-frame
// callbacks doing the same work and against bare coroutine resumes (the floor any runner
// pays), and 1,000 routines whose seconds waits are not yet due.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <functional>
#include <vector>

#include "engine/time/RoutineRunner.h"

namespace {

// Times one pass over a thousand units of work per iteration, with the units made before timing
// starts. CountEveryFrame and WaitLong are the bodies handed to a RoutineRunner, while the
// callback and bare coroutine benchmarks bump a counter without one. Items are reported as passes
// times routineCount, so the rates compare per unit of work.
constexpr int routineCount = 1000;

engine::Routine CountEveryFrame(long& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

engine::Routine WaitLong() {
    // At a sixtieth of a second per pass this falls due after 6e10 passes, far more than a run
    // makes, so the code after the wait is not reached.
    co_await engine::WaitForSeconds{1e9};
}

void RoutinesWaitingAFrame(benchmark::State& state) {
    engine::Clock clock;
    engine::RoutineRunner runner{clock};
    long counter = 0;
    for (int i = 0; i < routineCount; ++i) {
        runner.Start(CountEveryFrame(counter));
    }
    for (auto _ : state) {
        // The clock stands still in this loop, so the figure holds no cost of advancing it.
        runner.Resume(clock);
        benchmark::DoNotOptimize(counter);
    }
    state.SetItemsProcessed(state.iterations() * routineCount);
}
BENCHMARK(RoutinesWaitingAFrame);

void PerFrameCallbacks(benchmark::State& state) {
    long counter = 0;
    std::vector<std::function<void()>> callbacks;
    for (int i = 0; i < routineCount; ++i) {
        callbacks.emplace_back([&counter] { ++counter; });
    }
    for (auto _ : state) {
        for (const std::function<void()>& callback : callbacks) {
            callback();
        }
        benchmark::DoNotOptimize(counter);
    }
    state.SetItemsProcessed(state.iterations() * routineCount);
}
BENCHMARK(PerFrameCallbacks);

/// The least a coroutine can do: resumed straight from an array, no waits, no runner.
struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Starting suspended means that creating the coroutine counts nothing; the first resume()
        // runs the first increment.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareCoroutine BareCountEveryFrame(long& counter) {
    for (;;) {
        ++counter;
        co_await std::suspend_always{};
    }
}

void BareCoroutineResumes(benchmark::State& state) {
    long counter = 0;
    std::vector<std::coroutine_handle<>> handles;
    for (int i = 0; i < routineCount; ++i) {
        // Only the handle is kept. BareCoroutine has no destructor, so dropping the temporary
        // leaves the coroutine frame alive.
        handles.push_back(BareCountEveryFrame(counter).handle);
    }
    for (auto _ : state) {
        for (const std::coroutine_handle<> handle : handles) {
            handle.resume();
        }
        benchmark::DoNotOptimize(counter);
    }
    // The coroutines loop for ever and never free themselves, so each suspended frame has to be
    // destroyed by hand.
    for (const std::coroutine_handle<> handle : handles) {
        handle.destroy();
    }
    state.SetItemsProcessed(state.iterations() * routineCount);
}
BENCHMARK(BareCoroutineResumes);

void RoutinesWaitingSecondsNotDue(benchmark::State& state) {
    engine::Clock clock;
    engine::RoutineRunner runner{clock};
    for (int i = 0; i < routineCount; ++i) {
        runner.Start(WaitLong());
    }
    for (auto _ : state) {
        // The advance is inside the timed loop, so its cost is shared among the thousand routines.
        clock.Advance(1.0 / 60);
        runner.Resume(clock);
    }
    state.SetItemsProcessed(state.iterations() * routineCount);
}
BENCHMARK(RoutinesWaitingSecondsNotDue);

}  // namespace

BENCHMARK_MAIN();
