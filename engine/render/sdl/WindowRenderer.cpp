// A frame drawn into the window; skipped while it is minimised or hidden.
#include "engine/render/sdl/WindowRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/sdl/Window.h"

namespace engine {
namespace {

/// A streaming texture's pixels, locked for drawing until this goes, however the drawing ends.
class TextureLock {
  public:
    explicit TextureLock(SDL_Texture* texture) : texture(texture) {
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            throw std::runtime_error(std::string("cannot draw into the window texture: ") +
                                     SDL_GetError());
        }
    }
    ~TextureLock() { SDL_UnlockTexture(texture); }
    TextureLock(const TextureLock&) = delete;
    TextureLock& operator=(const TextureLock&) = delete;

    void* Pixels() const { return pixels; }
    int Pitch() const { return pitch; }

  private:
    SDL_Texture* texture;
    void* pixels = nullptr;
    int pitch = 0;
};

}  // namespace

WindowRenderer::WindowRenderer(Window& window) : window(window) {
    if (window.GlContext()) {
        canvas = window.CanvasSize();
        try {
            gpu = std::make_unique<gl::GlPainter>();
            Log::Info(std::string("window: drawn by the GPU painter (OpenGL ") +
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")");
        } catch (const gl::GlError& error) {
            Log::Error(std::string("cannot draw the window: ") + error.what());
            failed = true;
        }
        return;
    }
    SDL_RenderGetLogicalSize(window.SdlRenderer(), &canvas.x, &canvas.y);
    if (window.IsAccelerated()) {
        direct = std::make_unique<SdlPainter>(window.SdlRenderer());
    }
}

WindowRenderer::~WindowRenderer() {
    painter.reset();
    if (texture) {
        SDL_DestroyTexture(texture);
    }
}

void WindowRenderer::Render(Services& services) {
    if (window.IsHidden() || (failed && window.GlContext())) {
        return;
    }
    try {
        const bool presented = gpu      ? DrawGl(services)
                               : direct ? DrawDirect(services)
                                        : DrawImage(services);
        if (!presented) {
            ++framesUnchanged;
            return;
        }
    } catch (const std::runtime_error& error) {
        // The game goes on without pictures; one line says why.
        if (!failed) {
            Log::Error(std::string("cannot draw the window: ") + error.what());
            failed = true;
        }
        return;
    }
    if (++framesPresented == 1) {
        Log::Info("window: first frame shown");
    }
}

bool WindowRenderer::Changed(Services& services) {
    // What the window showed may be gone however alike the frames are.
    const bool exposed = window.TakeExposed();
    return frame.Record(services, canvas) || exposed;
}

bool WindowRenderer::DrawGl(Services& services) {
    glm::ivec2 output(0);
    SDL_GL_GetDrawableSize(window.SdlWindow(), &output.x, &output.y);
    // A driver may take a window's new size only at the swap after it, so the frame after a
    // change of size is drawn as well.
    if (output != lastOutput) {
        framesToRedraw = 2;
    }
    lastOutput = output;
    const bool changed = Changed(services);
    if (!changed && framesToRedraw == 0) {
        return false;
    }
    framesToRedraw = std::max(0, framesToRedraw - 1);
    const Letterbox shown = Letterbox::Fit(output, canvas);
    gpu->Begin(shown.size, canvas);
    frame.Paint(*gpu);
    gpu->Finish();
    // The bars, then the canvas; the window's rows count up from the bottom.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, output.x, output.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    gpu->Present({shown.corner.x, output.y - shown.corner.y - shown.size.y});
    SDL_GL_SwapWindow(window.SdlWindow());
    return true;
}

bool WindowRenderer::DrawDirect(Services& services) {
    if (!Changed(services)) {
        return false;
    }
    SDL_Renderer* target = window.SdlRenderer();
    // The letterbox bars around the canvas.
    SDL_SetRenderDrawColor(target, 0, 0, 0, 0xff);
    SDL_RenderClear(target);
    frame.Paint(*direct);
    SDL_RenderPresent(target);
    return true;
}

bool WindowRenderer::DrawImage(Services& services) {
    SDL_Renderer* target = window.SdlRenderer();
    glm::ivec2 output(0);
    SDL_GetRendererOutputSize(target, &output.x, &output.y);
    const Letterbox shown = Letterbox::Fit(output, canvas);
    const bool resized = !texture || textureSize != shown.size;
    if (!Changed(services) && !resized) {
        return false;
    }
    FitTexture(shown.size);
    {
        // Every pixel is drawn each frame, so what the lock leaves in them does not matter.
        const TextureLock lock(texture);
        frame.Paint(PainterOver(lock.Pixels(), lock.Pitch()));
    }
    // Window pixels for this copy, so that it is a plain copy and not a scaling; the canvas
    // size comes back before any event is read, as the pointer's mapping needs it.
    SDL_RenderSetLogicalSize(target, 0, 0);
    FillBars(shown, output);
    const SDL_Rect place{shown.corner.x, shown.corner.y, shown.size.x, shown.size.y};
    SDL_RenderCopy(target, texture, nullptr, &place);
    SDL_RenderPresent(target);
    SDL_RenderSetLogicalSize(target, canvas.x, canvas.y);
    return true;
}

bool WindowRenderer::DrawScreenshot(Services& services, glm::ivec2 size, PixelCopy& copy) {
    if (!gpu) {
        return false;
    }
    gl::DrawAndRead(*gpu, services, size, copy);
    // The next frame is drawn whole again, at the window's size.
    lastOutput = glm::ivec2(0);
    return true;
}

RenderCounts WindowRenderer::Counts() const {
    return {gpu ? "gpu" : "software", framesPresented, framesUnchanged, gpu ? gpu->DrawCalls() : 0};
}

void WindowRenderer::FillBars(const Letterbox& box, glm::ivec2 output) {
    SDL_Renderer* target = window.SdlRenderer();
    const SDL_Rect shown{box.corner.x, box.corner.y, box.size.x, box.size.y};
    const int right = shown.x + shown.w;
    const int bottom = shown.y + shown.h;
    // Left, right, above and below; the empty ones fill nothing.
    const std::array<SDL_Rect, 4> bars{{{0, 0, shown.x, output.y},
                                        {right, 0, output.x - right, output.y},
                                        {shown.x, 0, shown.w, shown.y},
                                        {shown.x, bottom, shown.w, output.y - bottom}}};
    SDL_SetRenderDrawColor(target, 0, 0, 0, 0xff);
    SDL_RenderFillRects(target, bars.data(), static_cast<int>(bars.size()));
}

void WindowRenderer::FitTexture(glm::ivec2 size) {
    if (texture && textureSize == size) {
        return;
    }
    painter.reset();
    lockedView = {};
    if (texture) {
        SDL_DestroyTexture(texture);
    }
    // The painter writes ARGB8888. A window of the same layout without alpha takes those very
    // bytes, and a texture of its own format drawn without blending is copied as it is,
    // where an alpha texture would be blended pixel by pixel onto the window.
    const Uint32 format = SDL_GetWindowPixelFormat(window.SdlWindow()) == SDL_PIXELFORMAT_RGB888
                              ? SDL_PIXELFORMAT_RGB888
                              : SDL_PIXELFORMAT_ARGB8888;
    texture = SDL_CreateTexture(window.SdlRenderer(), format, SDL_TEXTUREACCESS_STREAMING, size.x,
                                size.y);
    if (!texture) {
        throw std::runtime_error(std::string("no window texture: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    textureSize = size;
}

SoftwarePainter& WindowRenderer::PainterOver(void* pixels, int pitch) {
    if (painter && lockedView.pixels == pixels && lockedView.pitch == pitch) {
        return *painter;
    }
    lockedView = {pixels, textureSize.x, textureSize.y, pitch};
    painter = std::make_unique<SoftwarePainter>(lockedView);
    painter->SetCanvas(canvas);
    return *painter;
}

}  // namespace engine
