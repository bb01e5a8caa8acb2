// Scene-object hierarchy: ownership of children and components, activation and
// re-parenting.
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

// A parent's children list or a scene's root list holds the owning pointer, while parent and scene
// are plain back pointers that must be updated with every move. AddChild, SetParent and Attach
// bring links and lists into their final state before they call Lifecycle, so its hooks see the
// finished hierarchy. What wakes or sleeps depends on the whole ancestor chain, not just on an
// object's own flag. Detach and SetSceneRecursive only edit links and leave hooks to their
// callers.
SceneObject::SceneObject(std::string name) : name(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::size_t SceneObject::GetSiblingIndex() const {
    if (parent) {
        const auto& siblings = parent->children;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == this) {
                return i;
            }
        }
    } else if (scene) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (&scene->GetRoot(i) == this) {
                return i;
            }
        }
    }
    // With neither parent nor scene the answer is 0, the same as for a first sibling.
    return 0;
}

// Takes the first live child that matches each name and never backtracks: for "Arm/Hand" with two
// children named Arm, only the first is searched for Hand. An empty path returns this object
// itself.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view childName = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children) {
            if (!child->destroyed && child->name == childName) {
                next = child.get();
                break;
            }
        }
        current = next;
        // The last name must end the loop explicitly, since npos + 1 wraps to 0 and would search
        // for the same name again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::IsActiveInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->parent) {
        if (!object->activeSelf) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    // Under an inactive ancestor the effective state does not change, so only the flag is stored.
    // An object without a parent counts as having an active one.
    const bool parentActive = !parent || parent->IsActiveInHierarchy();
    activeSelf = active;
    if (!parentActive) {
        return;
    }
    if (active) {
        Lifecycle::Activate(*this);
    } else {
        Lifecycle::Deactivate(*this);
    }
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    if (!child) {
        throw std::invalid_argument("AddChild: no object given");
    }
    SceneObject& added = *child;
    child->parent = this;
    child->SetSceneRecursive(scene);
    children.push_back(std::move(child));
    if (destroyed) {
        // Under a destroyed object it is gone too: it never wakes and Refs to it read empty.
        Lifecycle::MarkDestroyed(added);
    } else if (IsActiveInHierarchy()) {
        Lifecycle::Activate(added);
    }
    return added;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent) {
        return;
    }
    // The climb starts at newParent itself, so parenting an object to itself is refused too. It
    // runs before anything is changed, so a throw leaves the hierarchy intact.
    for (const SceneObject* ancestor = newParent; ancestor; ancestor = ancestor->parent) {
        if (ancestor == this) {
            throw std::invalid_argument("SetParent: \"" + name +
                                        "\" cannot become its own descendant");
        }
    }
    if (!parent && !scene) {
        throw std::logic_error("SetParent: \"" + name + "\" is not in a scene; use AddChild");
    }
    // Pose and active state both come from the parent chain, so they have to be read before the
    // links change.
    const glm::vec3 worldPosition = transform.Position();
    const glm::quat worldRotation = transform.Rotation();
    const bool wasActive = IsActiveInHierarchy();

    // This local pointer keeps the object alive while it is in neither list.
    std::unique_ptr<SceneObject> self = parent ? parent->Detach(*this) : scene->DetachRoot(*this);
    // A null newParent means there was a parent, or the first check would have returned; Detach
    // leaves scene set, so it is still usable here.
    Scene* targetScene = newParent ? newParent->scene : scene;
    parent = newParent;
    SetSceneRecursive(targetScene);
    if (newParent) {
        newParent->children.push_back(std::move(self));
    } else {
        targetScene->roots.push_back(std::move(self));
    }
    // Local scale is left alone, so the world scale can change under a scaled parent.
    if (keepWorldPose) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
    }

    // A component that has not had its OnCreate yet gets no other hook.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]->created) {
            Lifecycle::Call(*components[i], &Component::OnParentChanged, "OnParentChanged");
        }
    }
    // Read again after the hooks, which may have changed the active state.
    const bool nowActive = IsActiveInHierarchy();
    if (wasActive && !nowActive) {
        Lifecycle::Deactivate(*this);
    } else if (nowActive) {
        // Also when it was active: moved during an activation walk into a part the walk has
        // passed, it would not be woken otherwise. Waking what is awake does nothing.
        Lifecycle::Activate(*this);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // The owner must be set before EnableComponent can run hooks that use it.
    component->owner = this;
    Component& attached = *component;
    components.push_back(std::move(component));
    if (destroyed) {
        Lifecycle::MarkDestroyed(attached);
    } else {
        Lifecycle::EnableComponent(attached);
    }
}

std::unique_ptr<SceneObject> SceneObject::Detach(SceneObject& child) {
    auto found = std::find_if(children.begin(), children.end(),
                              [&](const auto& entry) { return entry.get() == &child; });
    if (found == children.end()) {
        throw std::logic_error("Detach: \"" + child.name + "\" is not a child of \"" + name + "\"");
    }
    // Ownership moves out before the erase, which would otherwise delete the child. Its scene
    // pointer is left for the caller to update.
    std::unique_ptr<SceneObject> detached = std::move(*found);
    children.erase(found);
    detached->parent = nullptr;
    return detached;
}

void SceneObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& child : children) {
        child->SetSceneRecursive(newScene);
    }
}

}  // namespace engine
