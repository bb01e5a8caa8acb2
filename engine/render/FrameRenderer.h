// One whole frame into a painter: the main camera's background, the world through
// that camera, then the UI. The background and the slowly changing drawables under
// everything else make a layer that is copied back while it stays the same.
#pragma once

#include "engine/render/LayerCache.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

struct Services;

class FrameRenderer {
  public:
    /// Clears to the main camera's background (a gradient from its material's "_BottomColor"
    /// to its "_TopColor" when it has both, else its background colour; black without a main
    /// camera), then draws the world and the UI over it.
    void Draw(Services& services, Painter& painter);

    const LayerCache& SlowLayer() const { return slowLayer; }

  private:
    void DrawBackground(Services& services, Painter& painter);

    LayerCache slowLayer;
    WorldRenderer world;
    UiRenderer ui;
};

}  // namespace engine
