// The check of a whole data folder before the game runs, on a scratch engine of its
// own, so that assets, templates and scenes build as they would in play.
#pragma once

#include <filesystem>
#include <functional>

namespace engine {

class TypeRegistry;

/// Reads every scene, template and asset file once and builds it, so that a broken file is
/// reported before anything runs; nothing built runs a hook or touches the player's store.
/// Throws the first DataError. `stopRequested`, when given, is asked before each file and
/// object; once it answers true the check ends with LoadStopped.
void ValidateDataFolder(const std::filesystem::path& dataFolder, const TypeRegistry& types,
                        std::function<bool()> stopRequested = {});

}  // namespace engine
