// The cheapest frame a window can have: poll events, clear, present. Prints the
// mean time of one iteration over N frames (argument, default 2000).
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "SdlBareWindow.h"

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 2000;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: bench_sdl_bare_loop [FRAMES]\n");
        return 2;
    }
    const bench::SdlBareWindow bare;
    // The first presents set the renderer's buffers up; they are no steady frame.
    for (int i = 0; i < 10; ++i) {
        bare.ClearAndPresent();
    }
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event) == 1) {
        }
        bare.ClearAndPresent();
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    std::printf("bare loop (%s): %.1f us per iteration over %ld frames\n", bare.RendererName(),
                spent.count() / static_cast<double>(frames), frames);
    return 0;
}
