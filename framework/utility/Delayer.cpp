// Delays test the game clock once a frame rather than waiting on the runner's seconds,
// so a cancellation is read at the moment the delay comes due.
#include "framework/utility/Delayer.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Engine.h"
#include "engine/time/Waits.h"

namespace VX::Utility {
namespace {

/// The largest id is one less than the largest signed 32-bit value.
constexpr int idLimit = 2147483647;

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

int Delayer::Delay(engine::Engine& engine, float duration, std::function<void()> action) {
    const std::vector<int>& cancelled = cancelledDelays.Get(engine);
    int id = 0;
    do {
        id = engine.GetRandom().Range(0, idLimit);
    } while (Contains(cancelled, id));
    engine.Routines().Start(DelayAsync(engine, duration, std::move(action), id));
    return id;
}

void Delayer::CancelDelay(engine::Engine& engine, int delayId) {
    std::vector<int>& cancelled = cancelledDelays.Get(engine);
    if (!Contains(cancelled, delayId)) {
        cancelled.push_back(delayId);
    }
}

engine::Routine Delayer::DelayAsync(engine::Engine& engine, float duration,
                                    std::function<void()> action, int delayId) {
    co_await StartDelay(engine, duration, std::move(action), delayId);
}

engine::Routine Delayer::StartDelay(engine::Engine& engine, float duration,
                                    std::function<void()> action, int delayId) {
    // The routine lives on this engine's runner and dies with it, so the engine outlives it.
    const engine::Clock& clock = engine.GetClock();
    const double end = clock.GameTime() + static_cast<double>(duration);
    while (clock.GameTime() + engine::Clock::tolerance < end) {
        co_await engine::NextFrame{};
    }
    std::vector<int>& cancelled = cancelledDelays.Get(engine);
    if (const auto found = std::find(cancelled.begin(), cancelled.end(), delayId);
        found != cancelled.end()) {
        cancelled.erase(found);
        co_return;
    }
    if (action) {
        action();
    }
}

}  // namespace VX::Utility
