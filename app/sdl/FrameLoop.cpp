// The frame loop's stepping, pacing and stop tests.
#include "app/sdl/FrameLoop.h"

#include <algorithm>
#include <thread>

#include "app/Boot.h"
#include "app/sdl/Signals.h"
#include "engine/platform/sdl/Window.h"
#include "engine/runtime/Engine.h"

namespace danceclub {
namespace {

/// Sums of fixed deltas drift by far less than this; without it 60 frames of 1/60 s
/// could fall short of one second.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

FrameLoop::FrameLoop(engine::Engine& engine, const StopSignals& signals, int fps, bool realtime,
                     RunLimits limits)
    : engine(engine),
      signals(signals),
      frameDelta(1.0 / fps),
      realtime(realtime),
      limits(limits),
      lastFrame(WallClock::now()),
      nextFrame(lastFrame) {}

bool FrameLoop::Stopping() const {
    if (signals.Received() || engine.IsQuitRequested()) {
        return true;
    }
    const engine::Clock& clock = engine.GetClock();
    return (limits.frames && clock.FrameCount() >= *limits.frames) ||
           (limits.seconds && clock.RealTime() + kTimeTolerance >= *limits.seconds);
}

void FrameLoop::RunFrames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count && !Stopping(); ++i) {
        StepOnce();
    }
}

void FrameLoop::RunFor(double seconds) {
    const double end = engine.GetClock().RealTime() + seconds;
    while (!Stopping() && engine.GetClock().RealTime() + kTimeTolerance < end) {
        StepOnce();
    }
}

void FrameLoop::RunUntilStopped() {
    while (!Stopping()) {
        StepOnce();
    }
}

void FrameLoop::StepOnce() {
    if (!realtime && !window) {
        engine.Step(frameDelta);
        return;
    }
    WaitForNextFrame();
    if (window) {
        if (window->PumpEvents(engine.Ui().Pointer(), engine.Keyboard())) {
            engine.RequestQuit();
        }
    }
    const WallClock::time_point frameStart = WallClock::now();
    engine.Step(std::chrono::duration<double>(frameStart - lastFrame).count());
    lastFrame = frameStart;
    if (window) {
        title.Update(engine, *window);
    }
}

double FrameLoop::PacedDelta() const {
    if (!window) {
        return frameDelta;
    }
    if (window->IsHidden()) {
        return kHiddenFrameSeconds;
    }
    const int target = engine.TargetFrameRate();
    return target > 0 ? 1.0 / target : frameDelta;
}

void FrameLoop::WaitForNextFrame() {
    const WallClock::time_point now = WallClock::now();
    // The first frame is drawn at once: a window should not open onto a frame of waiting.
    if (!paced) {
        paced = true;
        nextFrame = now;
        return;
    }
    nextFrame += std::chrono::duration_cast<WallClock::duration>(
        std::chrono::duration<double>(PacedDelta()));
    if (nextFrame <= now) {
        // A slow frame is not made up for by rushing the next ones.
        nextFrame = now;
    } else if (window && window->IsHidden()) {
        window->WaitForEvent(std::chrono::duration<double>(nextFrame - now).count());
        // An event (the window shown again, say) ends the wait early; frames go on from there.
        nextFrame = std::min(nextFrame, WallClock::now());
    } else {
        std::this_thread::sleep_until(nextFrame);
    }
}

}  // namespace danceclub
