// An image in memory to draw into: ARGB8888 pixels with the software painter over
// them. It needs no display, so headless runs take screenshots too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>

#include "engine/render/SoftwarePainter.h"

namespace engine {

class OffscreenSurface {
  public:
    /// Throws std::invalid_argument for a size that is not positive. The surface draws text
    /// with a cache of its own, reading the system's fonts...
    explicit OffscreenSurface(glm::ivec2 size);
    /// ... or with `texts`, an engine's, which must outlive it.
    OffscreenSurface(glm::ivec2 size, TextCache& texts);
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    SoftwarePainter& GetPainter() { return *painter; }
    glm::ivec2 Size() const { return size; }

    /// The pixel in column `x` of row `y`, row 0 at the top as in the saved image.
    glm::u8vec4 PixelAt(int x, int y) const;
    /// Every pixel as R, G, B, A bytes, rows from the top: a PNG's or a browser image's order.
    std::vector<std::uint8_t> RgbaBytes() const;
    /// Writes what is drawn as a PNG; throws std::runtime_error naming the file when it cannot.
    void SavePng(const std::filesystem::path& file) const;

    /// The pixels, for a window or a page that shows them.
    PixelSurface Pixels() { return {pixels.data(), size.x, size.y, size.x * 4}; }

  private:
    void Make(glm::ivec2 surfaceSize, TextCache& texts);

    glm::ivec2 size{0};
    std::vector<std::uint32_t> pixels;
    /// Null when the surface draws with a cache it was given.
    std::unique_ptr<TextCache> ownTexts;
    std::unique_ptr<SoftwarePainter> painter;
};

}  // namespace engine
