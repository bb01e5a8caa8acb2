// The base of what the renderer draws in the world: each active, enabled drawable of
// the loaded scenes paints itself through the main camera, farthest first.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Painter;
class WorldView;

class WorldDrawable : public Component {
  public:
    /// World units added to the camera depth of the object when the renderer orders the
    /// drawables: a floor or a shadow drawn under what stands on it sorts as if farther.
    float depthBias = 0;

    /// True for a drawable whose look changes seldom, as a floor's: drawn among the farthest,
    /// it joins the frame's bottom layer, whose pixels are copied back while its drawing stays
    /// the same.
    virtual bool ChangesSlowly() const { return false; }

    /// Draws in screen pixels; `view` projects world points through the main camera.
    virtual void Draw(Painter& painter, const WorldView& view) = 0;

    /// Derived drawables call this from their own Describe.
    void Describe(Fields& fields) override;
};

}  // namespace engine
