// Pixels a painter draws into and owns none of: ARGB8888 in rows from the top, each
// row `pitch` bytes apart, as a window texture, an offscreen image or a glyph line
// lays them out.
#pragma once

namespace engine {

struct PixelSurface {
    void* pixels = nullptr;
    int w = 0;
    int h = 0;
    int pitch = 0;
};

}  // namespace engine
