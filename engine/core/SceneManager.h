// Loading and unloading scenes by name or path, at once or asynchronously, and
// which scene is active.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
  public:
    /// Fills a freshly created, not yet loaded scene with its root objects.
    using SceneBuilder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Makes a scene loadable under its name and its path; a path registered again takes the
    /// new builder.
    void Register(std::string name, std::string path, SceneBuilder build);
    bool IsRegistered(std::string_view nameOrPath) const;

    /// Builds the scene and brings its objects to life before returning. Single mode unloads
    /// every other loaded scene first. Throws std::invalid_argument for an unknown scene.
    Scene& LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    /// The load happens in a later frame's scene step; the operation says when it is done.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    /// Destroys the scene's objects (OnDisable, OnDestroy) and stops their routines.
    void UnloadScene(Scene& scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view nameOrPath);
    void UnloadAll();

    /// Loaded scenes in the order they were loaded.
    std::size_t LoadedCount() const { return scenes.size(); }
    Scene& GetLoaded(std::size_t index) const { return *scenes.at(index); }
    /// The first loaded scene with that name or path, or null.
    Scene* GetScene(std::string_view nameOrPath) const;
    /// The scene new objects go into; null only while no scene is loaded.
    Scene* GetActiveScene() const { return activeScene; }
    void SetActiveScene(Scene& scene);
    /// Makes a root object of another scene a root of `scene`.
    void MoveObjectToScene(SceneObject& object, Scene& scene);

    /// Runs the asynchronous loads and unloads requested in earlier frames.
    void ProcessPending(std::uint64_t frame);

  private:
    struct Entry {
        std::string name;
        std::string path;
        SceneBuilder build;
    };
    struct Pending {
        bool load;
        std::string nameOrPath;
        LoadSceneMode mode;
        std::uint64_t requestedFrame;
        std::shared_ptr<AsyncOperation> operation;
    };

    const Entry& Lookup(std::string_view nameOrPath) const;

    Engine& engine;
    std::vector<Entry> registry;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    std::vector<Pending> pending;
};

}  // namespace engine
