// Draws each frame with the software painter into an image the size of the page's
// canvas and shows it there; a hidden tab draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwarePainter.h"

namespace engine {

class WebPage;

class CanvasRenderer : public Renderer {
  public:
    /// The page must outlive this.
    /// Text is drawn with `texts`, which outlives the renderer (the engine's).
    CanvasRenderer(WebPage& page, TextCache& texts);

    void Render(Services& services) override;
    /// Frames shown on the canvas so far.
    std::uint64_t FramesPresented() const { return framesPresented; }

  private:
    /// The painter over an image of the canvas's size, made again when that changed.
    SoftwarePainter& PainterFor(glm::ivec2 size, glm::ivec2 canvas);

    WebPage& page;
    TextCache& texts;
    FrameRenderer frame;
    glm::ivec2 imageSize{0};
    /// What the painter draws (ARGB8888) and what the canvas takes (RGBA bytes).
    std::vector<std::uint32_t> drawn;
    std::vector<std::uint32_t> shown;
    std::unique_ptr<SoftwarePainter> painter;
    std::uint64_t framesPresented = 0;
};

}  // namespace engine
