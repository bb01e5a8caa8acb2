// Pixels that a painter draws into or a window shows, owning none of them: ARGB8888
// in rows from the top, each row `pitch` bytes apart, as a window texture, an
// offscreen image, an icon or a glyph line lays them out.
#pragma once

namespace engine {

struct PixelSurface {
    void* pixels = nullptr;
    int w = 0;
    int h = 0;
    int pitch = 0;
};

}  // namespace engine
