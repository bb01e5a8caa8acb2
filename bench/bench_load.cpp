// Building the manager scene from its data file (read, parse, every object and component,
// references resolved; hooks not run) against parsing the same text alone, and against the
// loader's read-and-parse step, to see what reading and building add to the JSON library.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/DataLoader.h"
#include "engine/data/JsonFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "framework/core/FrameworkTypes.h"

namespace {

const std::filesystem::path dataFolder = DANCECLUB_SOURCE_DATA_DIR;
const std::filesystem::path sceneFile = dataFolder / "scenes" / "ManagerScene.json";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

void BuildManagerScene(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::TypeRegistry types;
    VX::RegisterFrameworkTypes(types);
    engine::Engine engine(std::make_unique<engine::MemoryPreferenceStore>());
    auto source = std::make_unique<engine::DataLoader>(dataFolder, types);
    engine::DataLoader& loader = *source;
    engine.Assets().SetSource(std::move(source));
    // The assets it names are loaded once per run, not once per scene: load them first.
    {
        engine::Scene warmUp(engine, "ManagerScene", "scenes/ManagerScene.json");
        loader.BuildScene(warmUp, engine.Assets());
    }
    std::size_t objects = 0;
    for (auto _ : state) {
        engine::Scene scene(engine, "ManagerScene", "scenes/ManagerScene.json");
        loader.BuildScene(scene, engine.Assets());
        objects = scene.RootCount();
        benchmark::DoNotOptimize(objects);
    }
    state.counters["roots"] = static_cast<double>(objects);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(sceneFile)));
}
BENCHMARK(BuildManagerScene);

void ParseManagerSceneText(benchmark::State& state) {
    const std::string text = ReadText(sceneFile);
    for (auto _ : state) {
        nlohmann::json json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ParseManagerSceneText);

/// What the loader does before it builds: read the file, check the limits, parse.
void ReadManagerSceneFile(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json json = engine::ReadJsonFile(sceneFile, "scenes/ManagerScene.json");
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(ReadManagerSceneFile);

}  // namespace

BENCHMARK_MAIN();
