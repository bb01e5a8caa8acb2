// The clock the store's saving runs on: seconds that only move forward. The store reads
// the wall clock; tests substitute a counter of their own.
#pragma once

#include <chrono>
#include <functional>

namespace engine {

using SaveClock = std::function<double()>;

inline double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace engine
