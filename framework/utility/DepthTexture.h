// DepthTexture: makes the camera on its object render a depth texture too, for shaders that
// read scene depth.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class DepthTexture : public engine::Component {
  public:
    engine::Camera* Cam() const { return cam; }

    void OnStart() override;

  private:
    engine::Camera* cam = nullptr;
};
