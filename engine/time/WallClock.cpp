// The system clocks are read only when no start was fixed.
#include "engine/time/WallClock.h"

#include <time.h>

#include <chrono>
#include <cmath>

namespace engine {

void WallClock::StartAt(std::int64_t secondsSinceEpoch) {
    fixedStart = secondsSinceEpoch;
    realTimeAtStart = clock.RealTime();
    stopped = 0;
}

std::int64_t WallClock::Now() const {
    const auto stop = static_cast<std::int64_t>(std::floor(stopped));
    if (fixedStart) {
        return *fixedStart + stop +
               static_cast<std::int64_t>(
                   std::floor(clock.RealTime() - realTimeAtStart + Clock::tolerance));
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count() + stop;
}

double WallClock::Elapsed() const {
    if (fixedStart) {
        return clock.RealTime() + stopped;
    }
    timespec now{};
    // Where the boot time clock is missing (the browser), the monotonic one stands in.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        clock_gettime(CLOCK_MONOTONIC, &now);
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 + stopped;
}

void WallClock::Stop(double seconds) {
    stopped += seconds;
}

}  // namespace engine
