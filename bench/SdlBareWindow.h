// The window and renderer the game opens, made with SDL alone, for the reference
// programs the game's own frame and start-up are measured against.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bench {

struct SdlBareWindow {
    /// Exits the program with a message when SDL, the window or the renderer fail.
    SdlBareWindow() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            Fail("SDL_Init");
        }
        window = SDL_CreateWindow("Dance Club", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  540, 960, SDL_WINDOW_RESIZABLE);
        if (!window) {
            Fail("SDL_CreateWindow");
        }
        // Without vsync, as the game asks for: presenting never waits for the screen.
        // As the game's window does: a software renderer draws on the window's own pixels, with
        // no GL texture behind them.
        const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (named && std::string_view(named) == "software") {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer || SDL_RenderSetLogicalSize(renderer, 720, 1280) != 0) {
            Fail("SDL_CreateRenderer");
        }
    }
    ~SdlBareWindow() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SdlBareWindow(const SdlBareWindow&) = delete;
    SdlBareWindow& operator=(const SdlBareWindow&) = delete;

    void ClearAndPresent() const {
        SDL_SetRenderDrawColor(renderer, 0x1c, 0x10, 0x30, 0xff);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    const char* RendererName() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        return info.name;
    }

    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
        std::exit(1);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace bench
