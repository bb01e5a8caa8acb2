// A node of the scene graph: a name, a transform, an active flag, ordered
// components and ordered children, which it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Tracked.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Tracked {
  public:
    explicit SceneObject(std::string name = "SceneObject");
    ~SceneObject() override;

    const std::string& GetName() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    /// `object "name"`, for log lines.
    std::string Description() const override { return "object \"" + name + "\""; }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    /// The loaded scene the object belongs to, or null while it is detached (being built).
    Scene* GetScene() const { return scene; }
    SceneObject* GetParent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    SceneObject& GetChild(std::size_t index) const { return *children.at(index); }
    std::size_t GetSiblingIndex() const;
    /// The descendant at a '/'-separated path of child names, or null.
    SceneObject* Find(std::string_view path) const;

    bool IsActiveSelf() const { return activeSelf; }
    /// The object and all its ancestors are active.
    bool IsActiveInHierarchy() const;
    /// Activation runs OnCreate/OnEnable, deactivation OnDisable, over the affected subtree.
    void SetActive(bool active);
    /// Marked for destruction: every Ref to it already reads as empty.
    bool IsDestroyed() const { return destroyed; }

    /// Appends a child, taking ownership; it becomes part of this object's scene.
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    /// Moves this object under `newParent` (null: a root of its scene), keeping its world pose
    /// when `keepWorldPose` is set.
    void SetParent(SceneObject* newParent, bool keepWorldPose = true);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->frameHooks = FrameHooksOf<T>();
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    /// The first component of type T on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
            }
        }
    }

    std::size_t ComponentCount() const { return components.size(); }
    Component& GetComponentAt(std::size_t index) const { return *components.at(index); }

    /// Visits this object and its descendants depth-first, parents before children. Without
    /// `includeInactive`, whole inactive subtrees are skipped. The visitor returns false to stop.
    template <class Visitor>
    bool VisitHierarchy(bool includeInactive, Visitor&& visit) {
        // Under an inactive ancestor the object is in an inactive subtree too.
        if (!includeInactive && parent && !parent->IsActiveInHierarchy()) {
            return true;
        }
        return VisitSubtree(includeInactive, visit);
    }

    /// Components of type T on this object and its descendants in hierarchy order; only enabled
    /// ones on active objects unless `includeInactive`.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        VisitHierarchy(includeInactive, [&](SceneObject& object) {
            for (const auto& component : object.components) {
                auto* match = dynamic_cast<T*>(component.get());
                if (match && (includeInactive || component->IsEnabled())) {
                    out.push_back(match);
                }
            }
            return true;
        });
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](SceneObject& object) {
            for (const auto& component : object.components) {
                auto* match = dynamic_cast<T*>(component.get());
                if (match && (includeInactive || component->IsEnabled())) {
                    found = match;
                    return false;
                }
            }
            return true;
        });
        return found;
    }

  private:
    friend class Scene;
    friend class Lifecycle;
    friend class SceneManager;

    template <class Visitor>
    bool VisitSubtree(bool includeInactive, Visitor& visit) {
        if (destroyed || (!includeInactive && !activeSelf)) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        // Children may be added while visiting; those are visited too, in order.
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!children[i]->VisitSubtree(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

    void Attach(std::unique_ptr<Component> component);
    /// Takes a child out of this object's list, handing over ownership.
    std::unique_ptr<SceneObject> Detach(SceneObject& child);
    void SetSceneRecursive(Scene* newScene);

    std::string name;
    Transform transform{*this};
    bool activeSelf = true;
    bool destroyed = false;
    /// The last lifecycle walk that visited this object.
    std::uint64_t walkMark = 0;
    Scene* scene = nullptr;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<SceneObject>> children;
};

}  // namespace engine
