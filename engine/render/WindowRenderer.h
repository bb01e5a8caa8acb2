// Draws each frame into the game's window and presents it. A hidden window draws
// nothing. With an accelerated renderer the painter draws through it; with a
// software one our own rasterizer draws into memory and the window shows that
// image, because the renderer's own triangle blending is many times slower.
#pragma once

#include <cstdint>
#include <memory>

#include <SDL_render.h>

#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPainter.h"

namespace engine {

class Window;

class WindowRenderer : public Renderer {
  public:
    /// The window must outlive this. Throws std::runtime_error when the software path
    /// cannot make its image or texture.
    explicit WindowRenderer(Window& window);
    ~WindowRenderer() override;

    void Render(Engine& engine) override;
    /// Frames shown in the window so far.
    std::uint64_t FramesPresented() const { return framesPresented; }

  private:
    void DrawFrame(Engine& engine);

    Window& window;
    FrameRenderer frame;
    /// Exactly one of these draws: the renderer's painter, or the image and its texture.
    std::unique_ptr<SdlPainter> direct;
    std::unique_ptr<OffscreenSurface> image;
    SDL_Texture* texture = nullptr;
    std::uint64_t framesPresented = 0;
};

}  // namespace engine
