// Lending and returning a pooled Dancer1 copy against instantiating and destroying
// the same template, on the real data booted as the game boots it, hooks included;
// and the placement a take does, the engine's part of its cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/RealGame.h"
#include "engine/core/Scene.h"
#include "engine/data/DataLoader.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/pool/PoolingManager.h"

namespace {

using VX::Managers::Pool::PoolID;

/// The engine up with the manager scene and its filled pools.
struct BootedGame : bench::RealGame {
    BootedGame() {
        Start();
        StepFrames(10);
    }
};

/// Every so many operations a frame runs untimed, as in play, so the engine's update list is
/// compacted instead of growing with every activation.
constexpr std::int64_t operationsPerFrame = 1024;

template <class Operation>
void Measure(benchmark::State& state, BootedGame& game, Operation&& operation) {
    std::int64_t done = 0;
    for (auto _ : state) {
        operation();
        if (++done % operationsPerFrame == 0) {
            state.PauseTiming();
            game.StepFrames(1);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void PoolTakeAndReturn(benchmark::State& state) {
    BootedGame game;
    VX::Managers::Pool::PoolingManager& pools =
        VX::Managers::MainManager::Instance(game.engine).PoolingManager();
    Measure(state, game, [&pools] {
        engine::SceneObject* dancer = pools.GetGameObjectById(PoolID::Dancer1);
        benchmark::DoNotOptimize(dancer);
        dancer->SetActive(false);
    });
}
BENCHMARK(PoolTakeAndReturn);

void InstantiateAndDestroy(benchmark::State& state) {
    BootedGame game;
    const engine::Template& dancer1 = game.loader->GetTemplate("Dancer1", game.engine.Assets());
    Measure(state, game, [&game, &dancer1] {
        engine::SceneObject& dancer = game.engine.Instantiate(dancer1);
        benchmark::DoNotOptimize(&dancer);
        game.engine.DestroyNow(dancer);
    });
}
BENCHMARK(InstantiateAndDestroy);

/// The engine's share of a take: placing a copy at a world pose under the holder.
void PlaceUnderTheHolder(benchmark::State& state) {
    BootedGame game;
    engine::SceneObject* dancer = VX::Managers::MainManager::Instance(game.engine)
                                      .PoolingManager()
                                      .GetGameObjectById(PoolID::Dancer1);
    const glm::quat unrotated{1.0f, 0.0f, 0.0f, 0.0f};
    for (auto _ : state) {
        dancer->GetTransform().SetPosition(glm::vec3{0.0f});
        dancer->GetTransform().SetRotation(unrotated);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlaceUnderTheHolder);

}  // namespace

BENCHMARK_MAIN();
