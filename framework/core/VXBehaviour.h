// The base of framework components that initialize after each level load, in
// ascending priority, through the static Initialize pass; each engine keeps its own pass.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace engine {
class Engine;
}

namespace VX {

class VXBehaviour : public engine::Component {
  public:
    /// Lower values initialize earlier.
    int priorityLevel = 0;

    /// The components of `engine`'s last pass, in the order they were initialized.
    static std::vector<engine::Ref<VXBehaviour>>& SceneMonos(engine::Engine& engine);
    /// Whether `engine`'s passes log each initialization; off until setLog turns it on.
    static bool LoggingOn(engine::Engine& engine);

    /// Collects every VXBehaviour of every loaded scene, inactive ones too, sorts them by
    /// priority and runs each one's OnSceneLoadComplete. An error ends the pass there.
    static void Initialize(engine::Engine& engine);
    static void setLog(engine::Engine& engine, bool logOn);

    virtual void OnSceneLoadComplete() = 0;

    void Describe(engine::Fields& fields) override { fields.Add("priorityLevel", priorityLevel); }
};

}  // namespace VX
