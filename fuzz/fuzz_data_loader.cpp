// The loader of scenes, templates and assets: the input's first byte picks the kind ('0'
// a scene, '1' a template, '2' an asset; any byte, modulo 3) and the rest is the file, put beside
// the game's own data so that its references resolve. Any file either loads or is one DataError
// naming it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLoader.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/hub/FrameworkTypes.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

/// A copy of the game's data folder, made once per process and removed at its end.
struct FuzzFolder {
    FuzzFolder() {
        std::string pattern = (fs::temp_directory_path() / "danceclub-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::abort();
        }
        root = pattern;
        fs::copy(DANCECLUB_SOURCE_DATA_DIR, root, fs::copy_options::recursive);
        VX::RegisterFrameworkTypes(types);
        Game::RegisterGameTypes(types);
        engine::Log::SetEchoToStderr(false);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
    engine::TypeRegistry types;
};

const char* const kKinds[] = {"scenes", "templates", "assets"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFolder folder;
    if (size == 0) {
        return 0;
    }
    const int kind = data[0] % 3;
    const fs::path file = folder.root / kKinds[kind] / "Fuzzed.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    try {
        engine::Engine scratch(std::make_unique<engine::MemoryPreferenceStore>());
        auto source = std::make_unique<engine::DataLoader>(folder.root, folder.types);
        engine::DataLoader& loader = *source;
        scratch.Assets().SetSource(std::move(source));
        switch (kind) {
            case 0: {
                engine::Scene scene(scratch.Services(), "Fuzzed", "scenes/Fuzzed.json");
                loader.BuildScene(scene, scratch.Assets());
                break;
            }
            case 1:
                loader.GetTemplate("Fuzzed", scratch.Assets()).Build();
                break;
            default:
                scratch.Assets().Load("Fuzzed");
                break;
        }
    } catch (const engine::DataError&) {
    }
    fs::remove(file);
    return 0;
}
