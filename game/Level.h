// The root of a level's content: it makes itself the running level and starts
// the level's controllers in hierarchy order.
#pragma once

#include "framework/core/VXBehaviour.h"

class Level : public VX::VXBehaviour {
  public:
    void OnSceneLoadComplete() override;
    /// Initializes every IInitializable on this object and its active descendants, in
    /// hierarchy order.
    void RunInitializer();
};
