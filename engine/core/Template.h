// An object template: a stored object hierarchy that builds a fresh, detached
// copy each time it is instantiated.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"

namespace engine {

class Template {
  public:
    using Builder = std::function<std::unique_ptr<SceneObject>()>;

    Template(std::string name, Builder build) : name(std::move(name)), build(std::move(build)) {}

    const std::string& GetName() const { return name; }
    /// A new copy with no scene; its hooks run once it is placed into a loaded scene.
    std::unique_ptr<SceneObject> Build() const { return build(); }

  private:
    std::string name;
    Builder build;
};

}  // namespace engine
