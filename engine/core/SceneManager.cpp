// Scene loading: the registry of loadable scenes, the loaded list in load order,
// the active scene and the queue of asynchronous requests; deferred destruction.
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Services.h"
#include "engine/time/Clock.h"

namespace engine {

// Loads and unloads scenes, at once or on a later frame, and destroys objects in separate steps:
// emptying handles, running the teardown hooks, taking the object out of its tree and freeing it.
// Asynchronous requests wait in a queue that ProcessPending works through with the same LoadScene
// and UnloadScene. Objects given to Destroy wait as raw pointers for RunDeferredDestroys. What is
// released while a hook runs is kept until FreeReleased, because the callers of that hook may
// still refer to it.
SceneManager::SceneManager(Services& services) : services(services) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, std::string path, SceneBuilder build) {
    // A data source registered again replaces its scenes, whose builders refer to the old one.
    for (Entry& entry : registry) {
        // The path is the key here, not the name. Two entries may share a name under different
        // paths; a lookup by that name takes the earlier entry.
        if (entry.path == path) {
            entry = {std::move(name), std::move(path), std::move(build)};
            return;
        }
    }
    registry.push_back({std::move(name), std::move(path), std::move(build)});
}

bool SceneManager::IsRegistered(std::string_view nameOrPath) const {
    return std::any_of(registry.begin(), registry.end(), [&](const Entry& entry) {
        return entry.name == nameOrPath || entry.path == nameOrPath;
    });
}

const SceneManager::Entry& SceneManager::Lookup(std::string_view nameOrPath) const {
    for (const Entry& entry : registry) {
        if (entry.name == nameOrPath || entry.path == nameOrPath) {
            return entry;
        }
    }
    throw std::invalid_argument("no scene named \"" + std::string(nameOrPath) + "\"");
}

Scene& SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    const Entry& entry = Lookup(nameOrPath);
    // The lookup comes first, so an unknown name throws while the old scenes are still loaded.
    if (mode == LoadSceneMode::Single) {
        UnloadAll();
    }
    auto created = std::make_unique<Scene>(services, entry.name, entry.path);
    Scene& scene = *created;
    // A failing build leaves nothing half-loaded behind.
    entry.build(scene);
    scenes.push_back(std::move(created));
    if (!activeScene) {
        activeScene = &scene;
    }
    // Set only now, so roots added by the build stayed asleep and wake together in one walk. The
    // scene is already listed, so their hooks can find it with GetScene.
    scene.loaded = true;
    Lifecycle::ActivateScene(scene);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath,
                                                             LoadSceneMode mode) {
    // Called only for its exception: an unknown name fails here, at the caller, not later in the
    // queue.
    Lookup(nameOrPath);
    auto operation = std::make_shared<AsyncOperation>();
    pending.push_back(
        {true, std::string(nameOrPath), mode, services.clock.FrameCount(), operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view nameOrPath) {
    if (!GetScene(nameOrPath)) {
        throw std::invalid_argument("no loaded scene named \"" + std::string(nameOrPath) + "\"");
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending.push_back({false, std::string(nameOrPath), LoadSceneMode::Additive,
                       services.clock.FrameCount(), operation});
    return operation;
}

void SceneManager::UnloadScene(Scene& scene) {
    if (!scene.loaded) {
        return;
    }
    // Unloaded from the start: nothing added by a hook on the way comes alive, and an unload
    // asked for again by a hook is ignored.
    scene.loaded = false;
    // The hooks run before the handles are emptied, so an OnDestroy can still follow Refs into the
    // scene.
    Lifecycle::TearDownScene(scene);
    for (auto& root : scene.roots) {
        // The queue holds raw pointers, which would dangle once the scene is freed.
        ForgetPendingDestroys(*root);
        Lifecycle::MarkDestroyed(*root);
    }
    auto found = std::find_if(scenes.begin(), scenes.end(),
                              [&](const auto& entry) { return entry.get() == &scene; });
    std::unique_ptr<Scene> removed = std::move(*found);
    scenes.erase(found);
    if (activeScene == &scene) {
        activeScene = scenes.empty() ? nullptr : scenes.front().get();
    }
    Release(std::move(removed));
}

void SceneManager::UnloadAll() {
    // A scene already unloading (UnloadAll from one of its hooks) finishes on its own.
    for (;;) {
        // Searched afresh on each round, newest first, because hooks may load or unload scenes in
        // between.
        auto last = std::find_if(scenes.rbegin(), scenes.rend(),
                                 [](const auto& scene) { return scene->loaded; });
        if (last == scenes.rend()) {
            return;
        }
        UnloadScene(**last);
    }
}

Scene* SceneManager::GetScene(std::string_view nameOrPath) const {
    for (const auto& scene : scenes) {
        if (scene->loaded && (scene->GetName() == nameOrPath || scene->GetPath() == nameOrPath)) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.loaded) {
        throw std::invalid_argument("SetActiveScene: \"" + scene.GetName() + "\" is not loaded");
    }
    activeScene = &scene;
}

void SceneManager::MoveObjectToScene(SceneObject& object, Scene& scene) {
    if (object.GetParent()) {
        throw std::invalid_argument("MoveObjectToScene: \"" + object.GetName() +
                                    "\" is not a root object");
    }
    if (object.GetScene() == &scene) {
        return;
    }
    Scene* from = object.GetScene();
    if (!from) {
        throw std::invalid_argument("MoveObjectToScene: \"" + object.GetName() +
                                    "\" is not in a scene");
    }
    std::unique_ptr<SceneObject> moved = from->DetachRoot(object);
    moved->SetSceneRecursive(&scene);
    // Lifecycle is not called for a move, in contrast to AddRoot, which wakes what it adds.
    scene.roots.push_back(std::move(moved));
}

void SceneManager::ProcessPending(std::uint64_t frame) {
    // Requests made while processing (by the hooks of a scene just loaded) wait for a later frame.
    std::size_t i = 0;
    while (i < pending.size()) {
        // A request stamped with frame 10 is passed over at frame 10 and runs at frame 11.
        if (pending[i].requestedFrame >= frame) {
            ++i;
            continue;
        }
        // Moved out and erased before it runs, because hooks may append requests and reallocate
        // the vector. The next request slides into position i, so i stays.
        Pending request = std::move(pending[i]);
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        try {
            if (request.load) {
                LoadScene(request.nameOrPath, request.mode);
            } else if (Scene* scene = GetScene(request.nameOrPath)) {
                UnloadScene(*scene);
            }
        } catch (const std::exception& error) {
            Log::Error(std::string(request.load ? "loading" : "unloading") + " scene \"" +
                       request.nameOrPath + "\" failed: " + error.what());
        }
        // Done either way, so that nothing waits forever on a load that failed.
        request.operation->MarkDone();
    }
}

SceneObject& SceneManager::Instantiate(const Template& source, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = source.Build();
    if (parent) {
        return parent->AddChild(std::move(copy));
    }
    Scene* scene = GetActiveScene();
    if (!scene) {
        throw std::logic_error("Instantiate \"" + source.GetName() + "\": no scene is loaded");
    }
    return scene->AddRoot(std::move(copy));
}

void SceneManager::Destroy(SceneObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    // A detached object belongs to whoever holds it, who may free it before the frame ends.
    if (!object.GetScene()) {
        throw std::logic_error("Destroy: \"" + object.GetName() +
                               "\" is not in a scene; free it or place it first");
    }
    // Handles read as empty at once, while OnDisable and OnDestroy wait for RunDeferredDestroys.
    // The subtree is marked too, so a later Destroy on a child is ignored.
    Lifecycle::MarkDestroyed(object);
    pendingDestroys.push_back(&object);
}

void SceneManager::DestroyNow(SceneObject& object) {
    ForgetPendingDestroys(object);
    // The hooks come before the marking here, so OnDestroy can still follow Refs to an object that
    // was not marked earlier.
    Lifecycle::TearDown(object);
    Lifecycle::MarkDestroyed(object);
    Release(TakeOut(object));
}

void SceneManager::ForgetPendingDestroys(SceneObject& root) {
    if (pendingDestroys.empty()) {
        return;
    }
    // Follows the parents up from each queued object. With B under A and C elsewhere, forgetting A
    // drops B and keeps C. The parent links must still be intact, so call this before the subtree
    // is freed.
    std::erase_if(pendingDestroys, [&](SceneObject* pending) {
        for (const SceneObject* object = pending; object; object = object->GetParent()) {
            if (object == &root) {
                return true;
            }
        }
        return false;
    });
}

void SceneManager::RunDeferredDestroys() {
    // OnDestroy hooks may destroy more objects; those go in this same pass.
    while (!pendingDestroys.empty()) {
        SceneObject* object = pendingDestroys.back();
        pendingDestroys.pop_back();
        // A child destroyed before its parent has its own entry, though the parent's teardown
        // covers it; dropping that entry keeps the child from being freed twice.
        ForgetPendingDestroys(*object);
        Lifecycle::TearDown(*object);
        // Hooks in the teardown may have queued objects that sit below this one and are about to
        // go with it.
        ForgetPendingDestroys(*object);
        Release(TakeOut(*object));
    }
}

std::unique_ptr<SceneObject> SceneManager::TakeOut(SceneObject& object) {
    if (SceneObject* parent = object.GetParent()) {
        return parent->Detach(object);
    }
    Scene* scene = object.GetScene();
    // A hook of its teardown (a nested DestroyNow) may have taken it out already.
    if (!scene || std::none_of(scene->roots.begin(), scene->roots.end(),
                               [&](const auto& root) { return root.get() == &object; })) {
        return nullptr;
    }
    return scene->DetachRoot(object);
}

void SceneManager::Release(std::unique_ptr<SceneObject> object) {
    // Outside a hook nothing takes the pointer over, and the object is freed with the parameter.
    // Inside one, a WalkList further up the stack may still compare its address or read its
    // children.
    if (Lifecycle::InHook()) {
        releasedObjects.push_back(std::move(object));
    }
}

void SceneManager::Release(std::unique_ptr<Scene> scene) {
    // A hook can unload its own scene, so the component whose code is running has to outlast the
    // call.
    if (Lifecycle::InHook()) {
        releasedScenes.push_back(std::move(scene));
    }
}

void SceneManager::FreeReleased() {
    // Call this with no hook running, or a walk still in progress could lose the objects it uses.
    releasedObjects.clear();
    releasedScenes.clear();
}

}  // namespace engine
