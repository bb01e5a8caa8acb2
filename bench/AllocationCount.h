// Reports the heap allocations a benchmark's timed loop makes, per iteration (a frame).
// Include it in exactly one source file of a benchmark program.
#pragma once

#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"

/// Counts the allocations made while it lives and reports them per frame.
class AllocationCount {
  public:
    explicit AllocationCount(benchmark::State& state) : state(state) {}
    ~AllocationCount() {
        state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(counter.Count()),
                                                            benchmark::Counter::kAvgIterations);
    }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

  private:
    benchmark::State& state;
    test_support::AllocationCounter counter;
};
