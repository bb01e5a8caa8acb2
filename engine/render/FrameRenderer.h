// One whole frame into a painter: the camera's background, the world, then the UI, recorded
// before it is painted so that a frame like the last one need not be; the background and
// the slowly changing drawables under the rest make a layer kept while it stays the same.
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
    /// Records the frame for a painter of `size`; false when it is what the last painted frame
    /// showed, to the last command.
    bool Record(Services& services, glm::ivec2 size);
    /// Paints the recorded frame into `painter`, of the recorded size.
    void Paint(Painter& painter);

    const LayerCache& SlowLayer() const { return slowLayer; }

  private:
    void DrawBackground(Services& services, Painter& painter);

    LayerCache slowLayer;
    /// What is drawn over the slow layer, this frame's and the last painted one's.
    PaintRecording rest;
    PaintRecording paintedRest;
    bool painted = false;
    WorldRenderer world;
    UiRenderer ui;
};

}  // namespace engine
