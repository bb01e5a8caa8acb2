// A frame drawn into the window; skipped while it is minimised or hidden.
#include "engine/render/WindowRenderer.h"

#include <SDL_render.h>

#include "engine/platform/Window.h"

namespace engine {

void WindowRenderer::Render(Engine& engine) {
    if (window.IsHidden()) {
        return;
    }
    DrawFrame(engine);
    ++framesPresented;
}

void WindowRenderer::DrawFrame(Engine&) {
    SDL_Renderer* canvas = window.SdlRenderer();
    SDL_SetRenderDrawColor(canvas, 0x1c, 0x10, 0x30, 0xff);
    SDL_RenderClear(canvas);
    SDL_RenderPresent(canvas);
}

}  // namespace engine
