// One whole frame into a painter: the main camera's background, the world through
// that camera, then the UI.
#pragma once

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

  private:
    void DrawBackground(Services& services, Painter& painter);

    WorldRenderer world;
    UiRenderer ui;
};

}  // namespace engine
