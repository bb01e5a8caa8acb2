// The player's calendar clock in whole seconds since the epoch. A run may fix the moment it
// started; from then on it advances with the run's real time, so fast headless runs agree.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/time/Clock.h"

namespace engine {

class WallClock {
  public:
    /// The last second of the year 9999: moments beyond it (and before the epoch) are not
    /// read from a save or the command line.
    static constexpr std::int64_t latestMoment = 253402300799;

    explicit WallClock(const Clock& clock) : clock(clock) {}

    /// From now on Now() is `secondsSinceEpoch` plus the real seconds the clock counts from here.
    void StartAt(std::int64_t secondsSinceEpoch);
    /// Whole seconds since the epoch: the system's clock, or the fixed start advanced.
    std::int64_t Now() const;

    /// Seconds on a clock nobody sets that also runs while the machine sleeps (the system's
    /// boot time clock; with a fixed start, the real time the engine counts): a jump of the
    /// calendar clock that this one does not share is a clock set, not time gone by.
    double Elapsed() const;
    /// The machine stopped for `seconds` (a suspend, a frozen tab): both clocks move on.
    /// For tests and fixed-start runs, whose clocks would not see it.
    void Stop(double seconds);

  private:
    const Clock& clock;
    std::optional<std::int64_t> fixedStart;
    double realTimeAtStart = 0;
    double stopped = 0;
};

}  // namespace engine
