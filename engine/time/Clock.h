// The engine's clock: game time follows the time scale, real time does not.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
  public:
    /// Longest real delta one frame may feed the game, in seconds; a stall of seconds
    /// becomes one ordinary slow frame.
    static constexpr double maxDelta = 0.25;
    /// Seconds: clock times are sums of frame deltas, which land a hair short of the exact sum
    /// of decimal steps (ten steps of 0.3 s make 2.9999999999999996 s); a time this close to
    /// another counts as reaching it.
    static constexpr double tolerance = 1e-9;

    /// Advances one frame by `realDelta` seconds (clamped to 0 ... maxDelta).
    void Advance(double realDelta) {
        // NaN and negative deltas count as no time at all.
        realDelta = !(realDelta > 0) ? 0 : (realDelta > maxDelta ? maxDelta : realDelta);
        unscaledDeltaTime = realDelta;
        deltaTime = realDelta * timeScale;
        realTime += unscaledDeltaTime;
        gameTime += deltaTime;
        ++frameCount;
    }

    /// Seconds of game time since start.
    double GameTime() const { return gameTime; }
    /// Seconds of real time since start (sum of the frames' real deltas).
    double RealTime() const { return realTime; }
    /// Game seconds of this frame.
    double DeltaTime() const { return deltaTime; }
    /// Real seconds of this frame.
    double UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float TimeScale() const { return timeScale; }
    /// Negative scales are refused (clamped to 0): game time never runs backwards.
    void SetTimeScale(float scale) { timeScale = !(scale > 0) ? 0 : scale; }
    /// Frames stepped so far; the first Step() makes it 1.
    std::uint64_t FrameCount() const { return frameCount; }

  private:
    double gameTime = 0;
    double realTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

}  // namespace engine
