// The start-up every platform shares: the game's types, the data check, the data's
// loader and its scenes, and the start-up scene. The platform entries add only what
// differs (where the data and the store are, the window or page, the frame driver).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/data/TypeRegistry.h"

namespace engine {
class DataLoader;
class Engine;
}  // namespace engine

namespace danceclub {

/// The scene the engine loads first; everything else starts from its components.
inline constexpr const char* kStartupScene = "EmptyScene";
/// Seconds between two frames while the window or the page is hidden: the game goes on,
/// slowly.
inline constexpr double kHiddenFrameSeconds = 0.1;

class Boot {
  public:
    /// Registers the framework's and the game's types, under the names the data files use.
    Boot();
    ~Boot();
    Boot(const Boot&) = delete;
    Boot& operator=(const Boot&) = delete;

    /// Checks every file of `dataFolder` and opens its loader. Throws DataError for broken
    /// data or a folder without the start-up scene; once `stopRequested` answers true the
    /// check ends with LoadStopped. May run on a thread of its own.
    void CheckData(const std::filesystem::path& dataFolder,
                   std::function<bool()> stopRequested = {});
    /// Hands the checked data to `engine`, makes its scenes loadable and loads the start-up
    /// scene. This Boot must outlive the engine, whose data reads its types.
    void Start(engine::Engine& engine);

  private:
    engine::TypeRegistry types;
    std::unique_ptr<engine::DataLoader> data;
};

}  // namespace danceclub
