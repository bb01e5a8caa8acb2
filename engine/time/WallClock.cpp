// The system clock is read only when no start was fixed.
#include "engine/time/WallClock.h"

#include <chrono>
#include <cmath>

namespace engine {

void WallClock::StartAt(std::int64_t secondsSinceEpoch) {
    fixedStart = secondsSinceEpoch;
    realTimeAtStart = clock.RealTime();
}

std::int64_t WallClock::Now() const {
    if (fixedStart) {
        return *fixedStart + static_cast<std::int64_t>(
                                 std::floor(clock.RealTime() - realTimeAtStart + Clock::tolerance));
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

}  // namespace engine
