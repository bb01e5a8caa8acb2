// The base of what the renderer draws in the world: each active, enabled drawable of
// the loaded scenes paints itself through the main camera, farthest first.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Painter;
class WorldView;

class WorldDrawable : public Component {
  public:
    /// Draws in screen pixels; `view` projects world points through the main camera.
    virtual void Draw(Painter& painter, const WorldView& view) = 0;
};

}  // namespace engine
