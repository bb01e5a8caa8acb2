// The base of framework components that initialize after each level load, in
// ascending priority, through the static Initialize pass.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace VX {

class VXBehaviour : public engine::Component {
  public:
    /// Lower values initialize earlier.
    int priorityLevel = 0;

    /// The components of the last pass, in the order they were initialized.
    static inline std::vector<engine::Ref<VXBehaviour>> SceneMonos;
    static inline bool LoggingOn = false;

    /// Collects every VXBehaviour of every loaded scene, inactive ones too, sorts them by
    /// priority and runs each one's OnSceneLoadComplete. An error ends the pass there.
    static void Initialize(engine::Engine& engine);
    static void setLog(bool logOn) { LoggingOn = logOn; }

    virtual void OnSceneLoadComplete() = 0;

    void Describe(engine::Fields& fields) override { fields.Add("priorityLevel", priorityLevel); }
};

}  // namespace VX
