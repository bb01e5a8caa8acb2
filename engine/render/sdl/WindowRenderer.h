// Draws each frame into the game's window and presents it. A hidden window draws
// nothing. With an accelerated renderer the painter draws through it; with a
// software one our own rasterizer draws straight into a streaming texture the
// letterboxed canvas's size in window pixels, which the window shows unscaled,
// because the renderer's own triangle blending and scaling are many times slower.
#pragma once

#include <cstdint>
#include <memory>

#include <SDL_render.h>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/render/SoftwarePainter.h"

namespace engine {

class Window;

class WindowRenderer : public Renderer {
  public:
    /// The window must outlive this.
    explicit WindowRenderer(Window& window);
    ~WindowRenderer() override;

    /// When the software path cannot make its image or texture, logs one error and draws
    /// nothing.
    void Render(Services& services) override;
    /// Frames shown in the window so far.
    std::uint64_t FramesPresented() const { return framesPresented; }

  private:
    void DrawDirect(Services& services);
    void DrawImage(Services& services);
    /// Where the canvas shows in a window of `output` pixels: as large as fits, centred.
    SDL_Rect CanvasRect(glm::ivec2 output) const;
    /// Black where the window shows no canvas; the copy of the canvas covers the rest, so
    /// the window is not cleared first.
    void FillBars(const SDL_Rect& shown, glm::ivec2 output);
    /// The texture at `size`, made again when the window's size changed.
    void FitTexture(glm::ivec2 size);
    /// The software painter over the texture's locked pixels, made again when they moved.
    SoftwarePainter& PainterOver(void* pixels, int pitch);

    Window& window;
    FrameRenderer frame;
    glm::ivec2 canvas;
    /// The accelerated path's painter; null on the software path.
    std::unique_ptr<SdlPainter> direct;
    SDL_Texture* texture = nullptr;
    glm::ivec2 textureSize{0};
    /// The locked pixels the painter draws into.
    PixelSurface lockedView;
    std::unique_ptr<SoftwarePainter> painter;
    std::uint64_t framesPresented = 0;
    bool failed = false;
};

}  // namespace engine
