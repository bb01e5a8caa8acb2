// Delayer: runs an action once after a delay on the game clock, cancellable by the id it
// hands out. Delays run on the given engine's own routine runner, tied to no scene object.
#pragma once

#include <functional>
#include <vector>

#include "engine/time/Routine.h"
#include "framework/utility/EngineBound.h"

namespace VX::Utility {

class Delayer {
  public:
    /// Ids cancelled and not yet come due, in the order they were cancelled; each engine
    /// starts with an empty list.
    static constexpr EngineBound<Delayer, std::vector<int>> cancelledDelays{};

    /// Starts a delay of `duration` seconds of game time and returns its id, drawn from the
    /// shared generator in [0, 2147483647) and never one in cancelledDelays. With a duration
    /// of 0 or less the action has run when this returns. What the action throws is logged as
    /// one error line and ends only this delay.
    static int Delay(engine::Engine& engine, float duration, std::function<void()> action);
    /// The delay with this id will not run its action (the first such delay to come due, if
    /// several share the id). Cancelling an id twice lists it once.
    static void CancelDelay(engine::Engine& engine, int delayId);

    /// The running delay: starts StartDelay and waits for it.
    static engine::Routine DelayAsync(engine::Engine& engine, float duration,
                                      std::function<void()> action, int delayId);
    /// Waits frame by frame until the game clock has gone `duration` seconds past its start,
    /// then runs the action unless the id was cancelled, taking the id off the list.
    static engine::Routine StartDelay(engine::Engine& engine, float duration,
                                      std::function<void()> action, int delayId);
};

}  // namespace VX::Utility
