// The home-screen icons, drawn by the game's own painter when the page is built: the
// game's icon, as the desktop window shows it, at the sizes a manifest lists.
#include <emscripten/emscripten.h>

#include <exception>
#include <iostream>

#include "app/GameIcon.h"

/// Writes the icon as a PNG of `size` x `size` pixels to `file`; 0 when written.
extern "C" EMSCRIPTEN_KEEPALIVE int draw_icon(const char* file, int size) {
    try {
        danceclub::SaveGameIcon(file, size);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "draw_icon: " << error.what() << "\n";
        return 1;
    }
}
