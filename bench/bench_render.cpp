// One 720 x 1280 frame of the start screen drawn into an offscreen surface: the
// background gradient and the whole UI, on the real data, after the game settled.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCount.h"
#include "engine/core/Engine.h"
#include "engine/data/DataLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "framework/core/FrameworkTypes.h"
#include "game/GameTypes.h"

namespace {

void StartScreenFrame(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::TypeRegistry types;
    VX::RegisterFrameworkTypes(types);
    Game::RegisterGameTypes(types);
    engine::Engine engine(std::make_unique<engine::MemoryPreferenceStore>());
    auto source = std::make_unique<engine::DataLoader>(DANCECLUB_SOURCE_DATA_DIR, types);
    engine::DataLoader& loader = *source;
    engine.Assets().SetSource(std::move(source));
    loader.RegisterScenes(engine.Scenes(), engine.Assets());
    engine.Scenes().LoadScene("EmptyScene");
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step(1.0 / 60.0);
    }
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
