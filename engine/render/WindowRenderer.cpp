// A frame drawn into the window; skipped while it is minimised or hidden.
#include "engine/render/WindowRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"

namespace engine {

WindowRenderer::WindowRenderer(Window& window) : window(window) {
    SDL_Renderer* canvas = window.SdlRenderer();
    if (window.IsAccelerated()) {
        direct = std::make_unique<SdlPainter>(canvas);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_RenderGetLogicalSize(canvas, &width, &height);
    image = std::make_unique<OffscreenSurface>(glm::ivec2(width, height));
    texture = SDL_CreateTexture(canvas, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    if (!texture) {
        throw std::runtime_error(std::string("no window texture: ") + SDL_GetError());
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
    DrawFrame(engine);
    ++framesPresented;
}

void WindowRenderer::DrawFrame(Engine& engine) {
    SDL_Renderer* canvas = window.SdlRenderer();
    // The letterbox bars around the canvas.
    SDL_SetRenderDrawColor(canvas, 0, 0, 0, 0xff);
    SDL_RenderClear(canvas);
    if (direct) {
        frame.Draw(engine, *direct);
    } else {
        frame.Draw(engine, image->GetPainter());
        const SDL_Surface& pixels = image->Pixels();
        SDL_UpdateTexture(texture, nullptr, pixels.pixels, pixels.pitch);
        SDL_RenderCopy(canvas, texture, nullptr, nullptr);
    }
    SDL_RenderPresent(canvas);
}

}  // namespace engine
