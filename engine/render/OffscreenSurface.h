// An image in memory to draw into: an ARGB8888 surface with the software painter over
// it. It needs no display, so headless runs take screenshots too.
#pragma once

#include <filesystem>
#include <memory>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>

#include "engine/render/SoftwarePainter.h"

namespace engine {

class OffscreenSurface {
  public:
    /// Throws std::runtime_error when SDL cannot make the surface.
    explicit OffscreenSurface(glm::ivec2 size, TextCache& texts = TextCache::Shared());
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    SoftwarePainter& GetPainter() { return *painter; }
    glm::ivec2 Size() const { return size; }

    /// The pixel in column `x` of row `y`, row 0 at the top as in the saved image.
    glm::u8vec4 PixelAt(int x, int y);
    /// Writes what is drawn as a PNG; throws std::runtime_error naming the file when it cannot.
    void SavePng(const std::filesystem::path& file);

    /// The pixels, for a window that shows them.
    SDL_Surface& Pixels() { return *surface; }

  private:
    glm::ivec2 size;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<SoftwarePainter> painter;
};

}  // namespace engine
