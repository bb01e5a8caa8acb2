// The scratch engine keeps its preferences in memory and is gone when the check ends.
#include "engine/runtime/DataCheck.h"

#include <memory>

#include "engine/data/DataLoader.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"

namespace engine {

void ValidateDataFolder(const std::filesystem::path& dataFolder, const TypeRegistry& types,
                        std::function<bool()> stopRequested) {
    Engine scratch(std::make_unique<MemoryPreferenceStore>());
    auto source = std::make_unique<DataLoader>(dataFolder, types);
    DataLoader& loader = *source;
    loader.StopWhen(std::move(stopRequested));
    scratch.Assets().SetSource(std::move(source));
    loader.BuildEverything(scratch.Services());
}

}  // namespace engine
