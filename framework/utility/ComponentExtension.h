// ComponentExtension: the components of a type below a component, leaving out its own.
#pragma once

#include <concepts>
#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace VX::Extensions {

class ComponentExtension {
  public:
    /// The enabled T components on `component`'s object and its active descendants, in
    /// hierarchy order, without the first one found (the object's own T when it has one).
    /// Throws std::invalid_argument when there is no T at all.
    template <std::derived_from<engine::Component> T>
    static std::vector<T*> GetComponentsInChildrensWithoutParent(
        const engine::Component& component) {
        std::vector<T*> found;
        component.GetObject().GetComponentsInChildren(found);
        if (found.empty()) {
            throw std::invalid_argument(
                "GetComponentsInChildrensWithoutParent: no " + engine::TypeName<T>() + " on \"" +
                component.GetObject().GetName() + "\" or its active descendants");
        }
        found.erase(found.begin());
        return found;
    }
};

}  // namespace VX::Extensions
