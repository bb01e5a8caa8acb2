// Draws each frame onto the page's canvas, unless it shows nothing new or the tab is hidden:
// with the GPU painter through WebGL 2 where the page makes a context and the address does
// not ask for ?renderer=software, else with the software painter into an image.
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
