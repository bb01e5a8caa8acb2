// Marks the root of a level object instantiated from a template.
#pragma once

#include "framework/core/VXBehaviour.h"

namespace VX {

class LevelPrefab : public VXBehaviour {
  public:
    void OnSceneLoadComplete() override;
    /// Nothing to release: the level flow destroys the object itself.
    void Dispose() {}
};

}  // namespace VX
