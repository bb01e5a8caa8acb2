// Draws each frame onto the page's canvas: with the GPU painter through a WebGL 2
// context where the page can make one (and ?renderer=software does not forbid it),
// else with the software painter into an image the size of the canvas. A hidden tab
// draws nothing, and neither does a frame that shows nothing new.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/render/gl/GlPainter.h"

namespace engine {

class WebPage;

class CanvasRenderer : public Renderer {
  public:
    /// The page must outlive this. Logs one info line saying which painter draws.
    explicit CanvasRenderer(WebPage& page);
    ~CanvasRenderer() override;

    void Render(Services& services) override;
    bool DrawScreenshot(Services& services, glm::ivec2 size, PixelCopy& copy) override;
    RenderCounts Counts() const override;
    /// Frames shown on the canvas so far.
    std::uint64_t FramesPresented() const { return framesPresented; }

  private:
    /// The WebGL context and its painter, or false with nothing made.
    bool OpenGl();
    void DrawGl();
    void DrawImage(glm::ivec2 canvas);
    /// The painter over an image of the canvas's size, made again when that changed.
    SoftwarePainter& PainterFor(glm::ivec2 size, glm::ivec2 canvas);
    static int HandleContextLost(int type, const void* event, void* renderer);
    static int HandleContextRestored(int type, const void* event, void* renderer);

    WebPage& page;
    FrameRenderer frame;
    glm::ivec2 imageSize{0};
    /// What the painter draws (ARGB8888) and what the canvas takes (RGBA bytes).
    std::vector<std::uint32_t> drawn;
    std::vector<std::uint32_t> shown;
    std::unique_ptr<SoftwarePainter> painter;
    /// The WebGL context's handle, 0 for none.
    int context = 0;
    std::unique_ptr<gl::GlPainter> gpu;
    bool contextLost = false;
    /// The next frame is drawn even when it shows what the last one did.
    bool mustDraw = true;
    std::uint64_t framesPresented = 0;
    std::uint64_t framesUnchanged = 0;
};

}  // namespace engine
