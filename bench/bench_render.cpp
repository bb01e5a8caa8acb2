// One 720 x 1280 frame of the start screen drawn into an offscreen surface: the
// background gradient and the whole UI, on the real data, after the game settled.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCount.h"
#include "bench/RealGame.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/runtime/Engine.h"

namespace {

void StartScreenFrame(benchmark::State& state) {
    bench::RealGame game;
    game.Start();
    game.StepFrames(120);
    engine::Engine& engine = game.engine;
    engine::OffscreenSurface surface(glm::ivec2(engine.Ui().GetScreen().Size()));
    engine::FrameRenderer renderer;
    // The first frame renders and caches the texts.
    renderer.Draw(engine, surface.GetPainter());
    const AllocationCount allocations(state);
    for (auto _ : state) {
        renderer.Draw(engine, surface.GetPainter());
        benchmark::DoNotOptimize(surface.PixelAt(0, 0));
    }
}
BENCHMARK(StartScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
