// Moves its object (a camera) to the current viewpoint: at once the first time,
// then gliding in real time, so a pause does not freeze a transition half-way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Viewpoint;

class ViewpointFollower : public Component {
  public:
    /// Seconds of real time to close most (95%) of the distance to a new viewpoint.
    float blendTime = 0.8f;

    void OnEnable() override;
    void OnAfterUpdate() override;
    void Describe(Fields& fields) override;

  private:
    Ref<Viewpoint> following;
};

}  // namespace engine
