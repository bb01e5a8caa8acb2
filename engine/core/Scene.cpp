// Scene roots and lookup by path.
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Lifecycle.h"

namespace engine {

// Keeps the ordered root objects of one scene and finds objects by path. Adding a root gives the
// scene ownership and wakes the object if the scene is loaded; detaching hands ownership back
// without running hooks.
Scene::Scene(Services& services, std::string name, std::string path)
    : services(services), name(std::move(name)), path(std::move(path)) {}

Scene::~Scene() = default;

SceneObject* Scene::Find(std::string_view objectPath) const {
    // For "Room/Lamp/Bulb" the root name is "Room", and "Lamp/Bulb" is looked up below it. Only
    // the first root of that name not yet destroyed is tried.
    const std::size_t slash = objectPath.find('/');
    const std::string_view rootName = objectPath.substr(0, slash);
    for (const auto& root : roots) {
        if (!root->IsDestroyed() && root->GetName() == rootName) {
            return slash == std::string_view::npos ? root.get()
                                                   : root->Find(objectPath.substr(slash + 1));
        }
    }
    return nullptr;
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    if (!object) {
        throw std::invalid_argument("AddRoot: no object given");
    }
    SceneObject& added = *object;
    object->parent = nullptr;
    object->SetSceneRecursive(this);
    roots.push_back(std::move(object));
    // Comes last: Activate does nothing until the object has a loaded scene, and the hooks it runs
    // may already look for the object among the roots.
    Lifecycle::Activate(added);
    return added;
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& root) {
    auto found = std::find_if(roots.begin(), roots.end(),
                              [&](const auto& entry) { return entry.get() == &root; });
    if (found == roots.end()) {
        throw std::logic_error("DetachRoot: \"" + root.GetName() + "\" is not a root of \"" + name +
                               "\"");
    }
    std::unique_ptr<SceneObject> detached = std::move(*found);
    roots.erase(found);
    return detached;
}

}  // namespace engine
