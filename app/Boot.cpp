// The data is checked whole before any engine exists, so a broken file is reported
// before the saved game is opened.
#include "app/Boot.h"

#include <stdexcept>
#include <string>

#include "engine/data/DataError.h"
#include "engine/data/DataLoader.h"
#include "engine/runtime/DataCheck.h"
#include "engine/runtime/Engine.h"
#include "framework/core/FrameworkTypes.h"
#include "game/GameTypes.h"

namespace danceclub {

// Start-up runs in a fixed order: construction fills the type registry, CheckData validates the
// folder against it and keeps a loader, and Start passes that loader to the engine. The registry
// must be filled first because both the validation and the loader are given it.
Boot::Boot() {
    VX::RegisterFrameworkTypes(types);
    Game::RegisterGameTypes(types);
}

Boot::~Boot() = default;

void Boot::CheckData(const std::filesystem::path& dataFolder, std::function<bool()> stopRequested) {
    engine::ValidateDataFolder(dataFolder, types, std::move(stopRequested));
    auto loader = std::make_unique<engine::DataLoader>(dataFolder, types);
    if (!loader->HasScene(kStartupScene)) {
        throw engine::DataError(dataFolder.string() + ": no start-up scene " +
                                std::string(kStartupScene));
    }
    // Kept only once the checks have passed, so a throw above leaves data as it was.
    data = std::move(loader);
}

void Boot::Start(engine::Engine& engine) {
    if (!data) {
        throw std::logic_error("Boot::Start before the data was checked");
    }
    // The reference is taken before the pointer is moved away, because the scenes are registered
    // through the same loader afterwards.
    engine::DataLoader& loader = *data;
    engine.Assets().SetSource(std::move(data));
    loader.RegisterScenes(engine.Scenes(), engine.Assets());
    engine.Scenes().LoadScene(kStartupScene, engine::LoadSceneMode::Single);
}

}  // namespace danceclub
