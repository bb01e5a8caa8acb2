// Building a scene from its data file (read, parse, every object and component, references
// resolved; hooks not run) against parsing the same text alone and against the loader's
// read-and-parse step: the manager scene, and a synthetic crowd of 50 objects for scale.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Fields.h"
#include "engine/data/JsonFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/hub/FrameworkTypes.h"
#include "game/GameTypes.h"

namespace {

/// The crowd's component: a few fields of the common kinds and a reference.
struct Prop : engine::Component {
    int id = 0;
    float speed = 0;
    std::string label;
    glm::vec3 offset{0.0f};
    engine::Ref<engine::SceneObject> partner;

    void Describe(engine::Fields& fields) override {
        fields.Add("id", id);
        fields.Add("speed", speed);
        fields.Add("label", label);
        fields.Add("offset", offset);
        fields.Add("partner", partner);
    }
};

/// 10 groups of a leader and 4 dancers, each dancer naming its leader.
std::string CrowdScene() {
    nlohmann::json objects = nlohmann::json::array();
    for (int group = 0; group < 10; ++group) {
        const std::string leader = "Group" + std::to_string(group);
        nlohmann::json children = nlohmann::json::array();
        for (int dancer = 0; dancer < 4; ++dancer) {
            children.push_back({{"name", "Dancer" + std::to_string(dancer)},
                                {"position", {dancer, 0, group}},
                                {"components",
                                 {{{"type", "Prop"},
                                   {"id", group * 10 + dancer},
                                   {"speed", 1.5},
                                   {"label", "dancer"},
                                   {"offset", {0.5, 1, 0}},
                                   {"partner", {{"$object", leader}}}}}}});
        }
        objects.push_back({{"name", leader},
                           {"components", {{{"type", "Prop"}, {"id", group}}}},
                           {"children", children}});
    }
    return nlohmann::json{{"objects", objects}}.dump(2);
}

/// A data folder: the project's, or a scratch one holding the crowd.
class Folder {
  public:
    explicit Folder(bool crowd) {
        if (!crowd) {
            root = DANCECLUB_SOURCE_DATA_DIR;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-load-XXXXXX");
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        root = pattern;
        scratch = true;
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / "Crowd.json") << CrowdScene();
    }
    ~Folder() {
        if (scratch) {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::filesystem::path root;
    bool scratch = false;
};

enum class Source { Manager, Crowd };

const char* SceneName(Source source) {
    return source == Source::Manager ? "ManagerScene" : "Crowd";
}

std::filesystem::path SceneFile(const Folder& folder, Source source) {
    return folder.root / "scenes" / (std::string(SceneName(source)) + ".json");
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

void BuildScene(benchmark::State& state, Source source) {
    engine::Log::SetEchoToStderr(false);
    const Folder folder(source == Source::Crowd);
    engine::TypeRegistry types;
    // The game's too: the manager scene holds its menu.
    VX::RegisterFrameworkTypes(types);
    Game::RegisterGameTypes(types);
    types.RegisterComponent<Prop>("Prop");
    engine::Engine engine(std::make_unique<engine::MemoryPreferenceStore>());
    auto dataSource = std::make_unique<engine::DataLoader>(folder.root, types);
    engine::DataLoader& loader = *dataSource;
    engine.Assets().SetSource(std::move(dataSource));
    const std::string name = SceneName(source);
    const std::string path = "scenes/" + name + ".json";
    // The assets a scene names are loaded once per run, not once per scene: load them first.
    {
        engine::Scene warmUp(engine, name, path);
        loader.BuildScene(warmUp, engine.Assets());
    }
    for (auto _ : state) {
        engine::Scene scene(engine, name, path);
        loader.BuildScene(scene, engine.Assets());
        benchmark::DoNotOptimize(scene.RootCount());
    }
    state.SetBytesProcessed(
        state.iterations() *
        static_cast<std::int64_t>(std::filesystem::file_size(SceneFile(folder, source))));
}
BENCHMARK_CAPTURE(BuildScene, Manager, Source::Manager);
BENCHMARK_CAPTURE(BuildScene, Crowd, Source::Crowd);

void ParseText(benchmark::State& state, Source source) {
    const Folder folder(source == Source::Crowd);
    const std::string text = ReadText(SceneFile(folder, source));
    for (auto _ : state) {
        nlohmann::json json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(ParseText, Manager, Source::Manager);
BENCHMARK_CAPTURE(ParseText, Crowd, Source::Crowd);

/// What the loader does before it builds: read the file, check the limits, parse.
void ReadFile(benchmark::State& state, Source source) {
    const Folder folder(source == Source::Crowd);
    const std::filesystem::path file = SceneFile(folder, source);
    for (auto _ : state) {
        nlohmann::json json = engine::ReadJsonFile(file, "scene");
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK_CAPTURE(ReadFile, Manager, Source::Manager);
BENCHMARK_CAPTURE(ReadFile, Crowd, Source::Crowd);

}  // namespace

BENCHMARK_MAIN();
