// A loaded scene: a named, ordered list of root objects that the engine owns
// while the scene is loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Tracked.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct Services;

class Scene : public Tracked {
  public:
    Scene(Services& services, std::string name, std::string path);
    ~Scene() override;

    const std::string& GetName() const { return name; }
    /// The data path the scene was loaded from ("scenes/Levels/Club.json"), or its name for
    /// scenes registered in code.
    const std::string& GetPath() const { return path; }
    Services& GetServices() const { return services; }
    /// True from the end of its build until it starts unloading; hooks run only in loaded scenes.
    bool IsLoaded() const { return loaded; }

    std::size_t RootCount() const { return roots.size(); }
    SceneObject& GetRoot(std::size_t index) const { return *roots.at(index); }
    /// The object at a '/'-separated path of names from a root, or null.
    SceneObject* Find(std::string_view path) const;

    /// Appends a root object; in a loaded scene its components come alive at once.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> object);

    /// Visits every object of the scene in hierarchy order (see SceneObject::VisitHierarchy).
    template <class Visitor>
    bool VisitHierarchy(bool includeInactive, Visitor&& visit) {
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (!roots[i]->VisitHierarchy(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

  private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Lifecycle;
    friend struct Services;

    std::unique_ptr<SceneObject> DetachRoot(SceneObject& root);

    Services& services;
    std::string name;
    std::string path;
    bool loaded = false;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

}  // namespace engine
