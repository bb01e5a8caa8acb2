// Draws each frame into the game's window, unless it shows nothing new or the window is
// hidden: with the GPU painter through the window's OpenGL context, through an accelerated
// SDL renderer that SDL_RENDER_DRIVER names, or with our rasterizer into a texture.
#pragma once

#include <cstdint>
#include <memory>

#include <SDL_render.h>

#include "engine/platform/Letterbox.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/render/gl/GlPainter.h"
#include "engine/render/sdl/SdlPainter.h"

namespace engine {

class Window;

class WindowRenderer : public Renderer {
  public:
    /// The window must outlive this. A window with an OpenGL context whose painter cannot be
    /// made is drawn by nothing, with one error line.
    explicit WindowRenderer(Window& window);
    ~WindowRenderer() override;

    /// When the software path cannot make its image or texture, logs one error and draws
    /// nothing.
    void Render(Services& services) override;
    bool DrawScreenshot(Services& services, glm::ivec2 size, PixelCopy& copy) override;
    RenderCounts Counts() const override;
    /// Frames shown in the window so far.
    std::uint64_t FramesPresented() const { return framesPresented; }

  private:
    /// Each false when the frame showed nothing new and was left as it was.
    bool DrawGl(Services& services);
    bool DrawDirect(Services& services);
    bool DrawImage(Services& services);
    /// Records the frame; true when it must be painted.
    bool Changed(Services& services);
    /// Black where the window shows no canvas; the copy of the canvas covers the rest, so
    /// the window is not cleared first.
    void FillBars(const Letterbox& shown, glm::ivec2 output);
    /// The texture at `size`, made again when the window's size changed.
    void FitTexture(glm::ivec2 size);
    /// The software painter over the texture's locked pixels, made again when they moved.
    SoftwarePainter& PainterOver(void* pixels, int pitch);

    Window& window;
    FrameRenderer frame;
    glm::ivec2 canvas;
    /// The GPU painter, on the OpenGL path only.
    std::unique_ptr<gl::GlPainter> gpu;
    /// The accelerated SDL renderer's painter; null on the other paths.
    std::unique_ptr<SdlPainter> direct;
    SDL_Texture* texture = nullptr;
    glm::ivec2 textureSize{0};
    /// The locked pixels the painter draws into.
    PixelSurface lockedView;
    std::unique_ptr<SoftwarePainter> painter;
    std::uint64_t framesPresented = 0;
    std::uint64_t framesUnchanged = 0;
    glm::ivec2 lastOutput{0};
    /// Frames still drawn whatever they show, after the window changed size.
    int framesToRedraw = 0;
    bool failed = false;
};

}  // namespace engine
