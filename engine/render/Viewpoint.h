// A place the view may be shown from. A camera with a ViewpointFollower glides to
// the viewpoint that was enabled last and is still active.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Viewpoint : public Component {
  public:
    /// The active viewpoint enabled last, or null when none is active.
    static Viewpoint* Current(Services& services);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
