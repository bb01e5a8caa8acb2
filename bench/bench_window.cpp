// Frames in a real window, each against the bare SDL loop (poll, clear, present) on
// the same display and renderer in the same run: the club as a new player first sees
// it. Needs a display (bench/window_bench.sh starts Xvfb); without one it reports
// an error and measures nothing.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <optional>

#include "bench/AllocationCount.h"
#include "bench/RealGame.h"
#include "bench/SdlBareWindow.h"
#include "engine/platform/sdl/Window.h"
#include "engine/render/sdl/WindowRenderer.h"
#include "engine/runtime/Engine.h"

namespace {

bool HasDisplay(benchmark::State& state) {
    if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run bench/window_bench.sh");
        return false;
    }
    return true;
}

void BareLoop(benchmark::State& state) {
    if (!HasDisplay(state)) {
        return;
    }
    const bench::SdlBareWindow bare;
    for (int i = 0; i < 10; ++i) {
        bare.ClearAndPresent();
    }
    for (auto _ : state) {
        SDL_Event event;
        while (SDL_PollEvent(&event) == 1) {
        }
        bare.ClearAndPresent();
    }
    state.SetLabel(bare.RendererName());
}
BENCHMARK(BareLoop)->Unit(benchmark::kMicrosecond);

/// One frame of the game in its window, unpaced: the window's events, the step, the
/// drawing and the present.
void EmptyClubFrame(benchmark::State& state) {
    if (!HasDisplay(state)) {
        return;
    }
    // Declared first, so that it outlives the engine's renderer.
    std::optional<engine::Window> window;
    bench::RealGame game;
    game.Start();
    engine::Engine& engine = game.engine;
    const engine::Screen& screen = engine.Ui().GetScreen();
    window.emplace("Dance Club", screen.Width(), screen.Height());
    engine.SetRenderer(std::make_unique<engine::WindowRenderer>(*window));
    for (int frame = 0; frame < 120; ++frame) {
        if (window->PumpEvents(engine.Ui().Pointer(), engine.Keyboard())) {
            engine.RequestQuit();
        }
        engine.Step(1.0 / 60.0);
    }
    {
        const AllocationCount allocations(state);
        for (auto _ : state) {
            if (window->PumpEvents(engine.Ui().Pointer(), engine.Keyboard())) {
                engine.RequestQuit();
            }
            engine.Step(1.0 / 60.0);
        }
    }
    state.SetLabel(window->IsAccelerated() ? "accelerated" : "software");
    engine.SetRenderer(nullptr);
}
BENCHMARK(EmptyClubFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
