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
    if (window.IsHidden()) {
        return;
    }
    try {
        if (direct) {
            DrawDirect(services);
        } else {
            DrawImage(services);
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

void WindowRenderer::DrawDirect(Services& services) {
    SDL_Renderer* target = window.SdlRenderer();
    // The letterbox bars around the canvas.
    SDL_SetRenderDrawColor(target, 0, 0, 0, 0xff);
    SDL_RenderClear(target);
    frame.Draw(services, *direct);
    SDL_RenderPresent(target);
}

void WindowRenderer::DrawImage(Services& services) {
    SDL_Renderer* target = window.SdlRenderer();
    glm::ivec2 output(0);
    SDL_GetRendererOutputSize(target, &output.x, &output.y);
    const SDL_Rect shown = CanvasRect(output);
    FitTexture({shown.w, shown.h});
    {
        // Every pixel is drawn each frame, so what the lock leaves in them does not matter.
        const TextureLock lock(texture);
        frame.Draw(services, PainterOver(lock.Pixels(), lock.Pitch()));
    }
    // Window pixels for this copy, so that it is a plain copy and not a scaling; the canvas
    // size comes back before any event is read, as the pointer's mapping needs it.
    SDL_RenderSetLogicalSize(target, 0, 0);
    FillBars(shown, output);
    SDL_RenderCopy(target, texture, nullptr, &shown);
    SDL_RenderPresent(target);
    SDL_RenderSetLogicalSize(target, canvas.x, canvas.y);
}

SDL_Rect WindowRenderer::CanvasRect(glm::ivec2 output) const {
    const float scale = std::min(static_cast<float>(output.x) / static_cast<float>(canvas.x),
                                 static_cast<float>(output.y) / static_cast<float>(canvas.y));
    const int shownWidth = std::max(1, static_cast<int>(std::lround(canvas.x * scale)));
    const int shownHeight = std::max(1, static_cast<int>(std::lround(canvas.y * scale)));
    return {(output.x - shownWidth) / 2, (output.y - shownHeight) / 2, shownWidth, shownHeight};
}

void WindowRenderer::FillBars(const SDL_Rect& shown, glm::ivec2 output) {
    SDL_Renderer* target = window.SdlRenderer();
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
