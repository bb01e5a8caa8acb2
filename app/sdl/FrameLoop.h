// Steps the engine frame by frame, headless with a fixed delta, or paced to the wall
// clock (in a window, or headless with --realtime), until the run's limits, a stop
// signal or the engine's quit request end it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "app/sdl/WindowTitle.h"

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace danceclub {

class StopSignals;

struct RunLimits {
    /// Real time, as the engine's clock sums it from the frames' real deltas.
    std::optional<double> seconds;
    std::optional<std::uint64_t> frames;

    bool Any() const { return seconds || frames; }
};

class FrameLoop {
  public:
    FrameLoop(engine::Engine& engine, const StopSignals& signals, int fps, bool realtime,
              RunLimits limits);

    /// From now on every frame first handles the window's events, and frames are paced to the
    /// wall clock at the engine's target frame rate (the fps given here while it has none);
    /// while the window is hidden, frames come every kHiddenFrameSeconds (app/Boot.h) and the wait
    /// between them sleeps in the window's event wait. The window must outlive this.
    void UseWindow(engine::Window& newWindow) { window = &newWindow; }

    /// True once no more frames should run.
    bool Stopping() const;
    const RunLimits& Limits() const { return limits; }

    /// Each runs frames until its own end or Stopping().
    void RunFrames(std::uint64_t count);
    void RunFor(double seconds);
    void RunUntilStopped();

  private:
    using WallClock = std::chrono::steady_clock;

    void StepOnce();
    /// Seconds from one paced frame to the next.
    double PacedDelta() const;
    /// Sleeps until the next paced frame is due.
    void WaitForNextFrame();

    engine::Engine& engine;
    const StopSignals& signals;
    engine::Window* window = nullptr;
    WindowTitle title;
    double frameDelta;
    bool realtime;
    RunLimits limits;
    WallClock::time_point lastFrame;
    WallClock::time_point nextFrame;
    /// Whether a paced frame ran yet.
    bool paced = false;
};

}  // namespace danceclub
