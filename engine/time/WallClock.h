// The player's calendar clock in whole seconds since the epoch. A run may fix the moment it
// started; from then on it advances with the run's real time, so fast headless runs agree.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/time/Clock.h"

namespace engine {

class WallClock {
  public:
    explicit WallClock(const Clock& clock) : clock(clock) {}

    /// From now on Now() is `secondsSinceEpoch` plus the real seconds the clock counts from here.
    void StartAt(std::int64_t secondsSinceEpoch);
    /// Whole seconds since the epoch: the system's clock, or the fixed start advanced.
    std::int64_t Now() const;

  private:
    const Clock& clock;
    std::optional<std::int64_t> fixedStart;
    double realTimeAtStart = 0;
};

}  // namespace engine
