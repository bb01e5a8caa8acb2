// Loading and unloading scenes by name or path, at once or asynchronously, which
// scene is active, instantiating and destroying objects in them, and finding objects
// and components across the loaded scenes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/time/AsyncOperation.h"

namespace engine {

struct Services;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
  public:
    /// Fills a freshly created, not yet loaded scene with its root objects.
    using SceneBuilder = std::function<void(Scene&)>;

    explicit SceneManager(Services& services);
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

    /// A copy of the template under `parent`, or a root of the active scene when null.
    SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);
    /// Refs to the object read as empty at once; it is torn down at the end of the frame.
    void Destroy(SceneObject& object);
    /// Tears the object down now.
    void DestroyNow(SceneObject& object);
    /// The end of the frame: tears down what Destroy marked, then frees what was taken out of
    /// the hierarchy while a hook ran.
    void RunDeferredDestroys();
    void FreeReleased();

    /// The first enabled T on an active object, scenes in load order, hierarchy order inside.
    template <class T>
    T* FindFirstActive() {
        T* found = nullptr;
        VisitLoaded(false, [&](SceneObject& object) {
            ForEachMatch<T>(object, false, [&](T* match) { found = found ? found : match; });
            return found == nullptr;
        });
        return found;
    }

    /// Every T in the loaded scenes, in the same order; with `includeInactive`, also disabled ones
    /// and those on inactive objects.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive) {
        std::vector<T*> found;
        VisitLoaded(includeInactive, [&](SceneObject& object) {
            ForEachMatch<T>(object, includeInactive, [&](T* match) { found.push_back(match); });
            return true;
        });
        return found;
    }

    /// The first object named `name` in the loaded scenes, in the same order, inactive ones
    /// included; null when there is none.
    SceneObject* FindObjectNamed(std::string_view name) {
        SceneObject* found = nullptr;
        VisitLoaded(true, [&](SceneObject& object) {
            found = object.GetName() == name ? &object : nullptr;
            return found == nullptr;
        });
        return found;
    }

    template <class Visitor>
    void VisitLoaded(bool includeInactive, Visitor&& visit) {
        for (std::size_t i = 0; i < LoadedCount(); ++i) {
            Scene& scene = GetLoaded(i);
            if (scene.IsLoaded() && !scene.VisitHierarchy(includeInactive, visit)) {
                return;
            }
        }
    }

    /// Calls `visit` with each root object of the loaded scenes, in the same order, for walks
    /// that choose for themselves which subtrees to enter.
    template <class Visitor>
    void ForEachLoadedRoot(Visitor&& visit) {
        for (std::size_t i = 0; i < LoadedCount(); ++i) {
            Scene& scene = GetLoaded(i);
            if (!scene.IsLoaded()) {
                continue;
            }
            for (std::size_t root = 0; root < scene.RootCount(); ++root) {
                visit(scene.GetRoot(root));
            }
        }
    }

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

    template <class T, class Action>
    static void ForEachMatch(SceneObject& object, bool includeDisabled, Action&& action) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            auto* match = dynamic_cast<T*>(&component);
            if (match && (includeDisabled || component.IsEnabled())) {
                action(match);
            }
        }
    }

    /// Drops deferred destroys inside a subtree that is being torn down another way.
    void ForgetPendingDestroys(SceneObject& root);
    /// Takes the object out of its parent or scene; null when it is in neither.
    std::unique_ptr<SceneObject> TakeOut(SceneObject& object);
    /// Keeps what was taken out of the hierarchy; frees it at once unless a hook is running,
    /// since the walk that called the hook may still be inside it, else at the end of the frame.
    void Release(std::unique_ptr<SceneObject> object);
    void Release(std::unique_ptr<Scene> scene);

    Services& services;
    std::vector<Entry> registry;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    std::vector<Pending> pending;
    std::vector<SceneObject*> pendingDestroys;
    std::vector<std::unique_ptr<SceneObject>> releasedObjects;
    std::vector<std::unique_ptr<Scene>> releasedScenes;
};

}  // namespace engine
