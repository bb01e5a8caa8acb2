// Steps the engine frame by frame, headless with a fixed delta or paced to the wall
// clock, until the run's limits, a stop signal or the engine's quit request end it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {
class Engine;
}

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

    engine::Engine& engine;
    const StopSignals& signals;
    double frameDelta;
    bool realtime;
    RunLimits limits;
    WallClock::time_point lastFrame;
    WallClock::time_point nextFrame;
};

}  // namespace danceclub
