// The surface's bytes are red, green, blue, alpha in memory order, which is what the
// PNG writer takes, row by row from the top.
#include "engine/render/OffscreenSurface.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <stb_image_write.h>

namespace engine {

OffscreenSurface::OffscreenSurface(glm::ivec2 size, TextCache& texts) : size(size) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        const std::string reason = SDL_GetError();
        SDL_FreeSurface(surface);
        throw std::runtime_error("cannot make an offscreen surface of " + std::to_string(size.x) +
                                 " x " + std::to_string(size.y) + ": " + reason);
    }
    painter = std::make_unique<SdlPainter>(renderer, texts);
}

OffscreenSurface::~OffscreenSurface() {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

glm::u8vec4 OffscreenSurface::PixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) {
        throw std::out_of_range("pixel " + std::to_string(x) + ", " + std::to_string(y) +
                                " is off the surface");
    }
    Flush();
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* pixel = row + x * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void OffscreenSurface::SavePng(const std::filesystem::path& file) {
    Flush();
    errno = 0;
    if (!stbi_write_png(file.c_str(), size.x, size.y, 4, surface->pixels, surface->pitch)) {
        const std::string reason = errno ? std::strerror(errno) : "the image writer failed";
        throw std::runtime_error("cannot write screenshot " + file.string() + ": " + reason);
    }
}

void OffscreenSurface::Flush() {
    SDL_RenderFlush(renderer);
}

}  // namespace engine
