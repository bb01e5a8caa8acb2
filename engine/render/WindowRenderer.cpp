// A frame drawn into the window; skipped while it is minimised or hidden.
#include "engine/render/WindowRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"

namespace engine {

WindowRenderer::WindowRenderer(Window& window) : window(window) {
    SDL_RenderGetLogicalSize(window.SdlRenderer(), &canvas.x, &canvas.y);
    if (window.IsAccelerated()) {
        direct = std::make_unique<SdlPainter>(window.SdlRenderer());
    }
}

WindowRenderer::~WindowRenderer() {
    if (texture) {
        SDL_DestroyTexture(texture);
    }
}

void WindowRenderer::Render(Engine& engine) {
    if (window.IsHidden()) {
        return;
    }
    try {
        if (direct) {
            DrawDirect(engine);
        } else {
            DrawImage(engine);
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

void WindowRenderer::DrawDirect(Engine& engine) {
    SDL_Renderer* target = window.SdlRenderer();
    // The letterbox bars around the canvas.
    SDL_SetRenderDrawColor(target, 0, 0, 0, 0xff);
    SDL_RenderClear(target);
    frame.Draw(engine, *direct);
    SDL_RenderPresent(target);
}

void WindowRenderer::DrawImage(Engine& engine) {
    SDL_Renderer* target = window.SdlRenderer();
    const SDL_Rect shown = CanvasRect();
    FitImage({shown.w, shown.h});
    frame.Draw(engine, image->GetPainter());
    const SDL_Surface& pixels = image->Pixels();
    SDL_UpdateTexture(texture, nullptr, pixels.pixels, pixels.pitch);
    // Window pixels for this copy, so that it is a plain copy and not a scaling; the canvas
    // size comes back before any event is read, as the pointer's mapping needs it.
    SDL_RenderSetLogicalSize(target, 0, 0);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 0xff);
    SDL_RenderClear(target);
    SDL_RenderCopy(target, texture, nullptr, &shown);
    SDL_RenderPresent(target);
    SDL_RenderSetLogicalSize(target, canvas.x, canvas.y);
}

SDL_Rect WindowRenderer::CanvasRect() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(window.SdlRenderer(), &width, &height);
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(canvas.x),
                                 static_cast<float>(height) / static_cast<float>(canvas.y));
    const int shownWidth = std::max(1, static_cast<int>(std::lround(canvas.x * scale)));
    const int shownHeight = std::max(1, static_cast<int>(std::lround(canvas.y * scale)));
    return {(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight};
}

void WindowRenderer::FitImage(glm::ivec2 size) {
    if (image && image->Size() == size) {
        return;
    }
    if (texture) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    image = std::make_unique<OffscreenSurface>(size);
    image->GetPainter().SetCanvas(canvas);
    texture = SDL_CreateTexture(window.SdlRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    if (!texture) {
        throw std::runtime_error(std::string("no window texture: ") + SDL_GetError());
    }
}

}  // namespace engine
