// Builds scenes, object templates and data assets from the JSON files of a data
// folder: scenes/**/*.json, templates/**/*.json, assets/**/*.json and the
// resource folders resources/<Folder>/*.json.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/data/AssetSource.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class Scene;
class SceneManager;
struct Services;

/// Loading ended early because the stop test said so (the player asked the run to end).
class LoadStopped : public std::runtime_error {
  public:
    LoadStopped() : std::runtime_error("loading stopped") {}
};

class DataLoader : public AssetSource {
  public:
    /// Indexes the folder's files; throws DataError when it is missing or two files of one kind
    /// share a name.
    DataLoader(std::filesystem::path dataFolder, const TypeRegistry& types);

    /// Makes every scene file loadable by its name (file name without extension) and its path
    /// relative to the data folder ("scenes/Levels/Club.json").
    void RegisterScenes(SceneManager& scenes, AssetStore& assets);
    /// Whether a scene file of that name exists.
    bool HasScene(std::string_view name) const { return sceneFiles.contains(name); }
    /// Builds the scene's objects from its file, references resolved, hooks not yet run.
    void BuildScene(Scene& scene, AssetStore& assets);
    /// The template of that name, read once and kept.
    const Template& GetTemplate(std::string_view name, AssetStore& assets);

    /// Reads every asset file into the asset store whose source this loader is, and builds
    /// every template and every scene file once, into scenes that are never loaded so that no
    /// hook runs: a broken file is reported before anything runs. Throws the first DataError.
    void BuildEverything(Services& services);

    Asset& LoadAsset(std::string_view name, AssetStore& store) override;
    std::vector<std::string> ListResourceFolder(std::string_view folder) override;
    std::string ResourceAssetName(std::string_view folder, std::string_view entry) override;

    const std::filesystem::path& Folder() const { return folder; }

    /// Asked before each file is read and each object is built; once it answers true, the
    /// load in progress throws LoadStopped. Empty (the default): loading runs to its end.
    void StopWhen(std::function<bool()> stopRequested) { stopTest = std::move(stopRequested); }

  private:
    struct FileEntry {
        std::filesystem::path path;
        /// Relative to the data folder, with '/' separators; used in error lines.
        std::string displayName;
    };

    std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& json, LoadContext& context,
                                             const std::string& parentPath) const;
    void AddComponent(SceneObject& object, const nlohmann::json& json, LoadContext& context) const;
    /// The "type" member a component or asset description must have.
    static const std::string& TypeOf(const nlohmann::json& json, const LoadContext& context,
                                     std::string_view what);
    LoadContext MakeContext(const std::string& file, AssetStore& assets);
    /// Throws LoadStopped when the stop test asks for it.
    void CheckStop() const;
    void Index(const std::string& kind, std::map<std::string, FileEntry, std::less<>>& into);

    std::filesystem::path folder;
    const TypeRegistry& types;
    std::map<std::string, FileEntry, std::less<>> sceneFiles;
    std::map<std::string, FileEntry, std::less<>> templateFiles;
    std::map<std::string, FileEntry, std::less<>> assetFiles;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    std::function<bool()> stopTest;
};

}  // namespace engine
