// The surface is ARGB8888, the software painter's format and the one windows upload
// quickest; a screenshot converts it to the PNG writer's byte order.
#include "engine/render/OffscreenSurface.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <stb_image_write.h>

#include "engine/base/OutputFile.h"

namespace engine {

OffscreenSurface::OffscreenSurface(glm::ivec2 size, TextCache& texts) : size(size) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        const std::string reason = SDL_GetError();
        throw std::runtime_error("cannot make an offscreen surface of " + std::to_string(size.x) +
                                 " x " + std::to_string(size.y) + ": " + reason);
    }
    painter = std::make_unique<SoftwarePainter>(*surface, texts);
}

OffscreenSurface::~OffscreenSurface() {
    painter.reset();
    SDL_FreeSurface(surface);
}

glm::u8vec4 OffscreenSurface::PixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) {
        throw std::out_of_range("pixel " + std::to_string(x) + ", " + std::to_string(y) +
                                " is off the surface");
    }
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * 4, sizeof value);
    glm::u8vec4 pixel;
    SDL_GetRGBA(value, surface->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
    return pixel;
}

void OffscreenSurface::SavePng(const std::filesystem::path& file) {
    SDL_Surface* bytes = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!bytes) {
        throw std::runtime_error("cannot write screenshot " + file.string() + ": " +
                                 SDL_GetError());
    }
    // Encoded in memory first: the file is written by one checked writer, whole or not at all.
    std::string png;
    const int encoded = stbi_write_png_to_func(
        [](void* context, void* data, int length) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(length));
        },
        &png, size.x, size.y, 4, bytes->pixels, bytes->pitch);
    SDL_FreeSurface(bytes);
    if (!encoded) {
        throw std::runtime_error("cannot write screenshot " + file.string() +
                                 ": the image could not be encoded");
    }
    WriteOutputFile(file, png, "screenshot");
}

}  // namespace engine
