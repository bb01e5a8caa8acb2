// The pixels are ARGB8888, the software painter's format and the one windows upload
// quickest; a screenshot converts them to the PNG writer's byte order.
#include "engine/render/OffscreenSurface.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

#include <stb_image_write.h>

#include "engine/base/OutputFile.h"

namespace engine {
namespace {

// Owns a block of pixels and a software painter that draws straight into it. Both constructors go
// through Make, which checks the size, allocates the pixels and only then hands their address to
// the painter, so the vector must not be resized afterwards. Reading back goes through Unpacked,
// for one pixel or for all of them, and SavePng encodes those same bytes.
glm::u8vec4 Unpacked(std::uint32_t argb) {
    // Each cast keeps the low eight bits: 0x80FF4020 gives red 255, green 64, blue 32 and alpha
    // 128.
    return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
            static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
}

}  // namespace

OffscreenSurface::OffscreenSurface(glm::ivec2 size) : ownTexts(std::make_unique<TextCache>()) {
    Make(size, *ownTexts);
}

OffscreenSurface::OffscreenSurface(glm::ivec2 size, TextCache& texts) {
    Make(size, texts);
}

void OffscreenSurface::Make(glm::ivec2 surfaceSize, TextCache& texts) {
    size = surfaceSize;
    // Checked before the casts below, which would turn a negative side into a huge count.
    if (size.x <= 0 || size.y <= 0) {
        throw std::invalid_argument("cannot make an offscreen surface of " +
                                    std::to_string(size.x) + " x " + std::to_string(size.y));
    }
    pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    painter = std::make_unique<SoftwarePainter>(Pixels(), texts);
}

glm::u8vec4 OffscreenSurface::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) {
        throw std::out_of_range("pixel " + std::to_string(x) + ", " + std::to_string(y) +
                                " is off the surface");
    }
    // Widened before multiplying, so the index of a large surface does not overflow an int.
    return Unpacked(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                           static_cast<std::size_t>(x)]);
}

std::vector<std::uint8_t> OffscreenSurface::RgbaBytes() const {
    std::vector<std::uint8_t> bytes(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const glm::u8vec4 pixel = Unpacked(pixels[i]);
        // The vector's four bytes lie in r, g, b, a order, so the result does not depend on the
        // machine's byte order.
        std::memcpy(&bytes[i * 4], &pixel, 4);
    }
    return bytes;
}

void OffscreenSurface::SavePng(const std::filesystem::path& file) const {
    const std::vector<std::uint8_t> bytes = RgbaBytes();
    // Encoded in memory first: the file is written by one checked writer, whole or not at all.
    std::string png;
    // The encoder hands its output to the callback, which appends it to `png` through the context
    // pointer; the last argument is the length of a row in bytes.
    const int encoded = stbi_write_png_to_func(
        [](void* context, void* data, int length) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(length));
        },
        &png, size.x, size.y, 4, bytes.data(), size.x * 4);
    if (!encoded) {
        throw std::runtime_error("cannot write screenshot " + file.string() +
                                 ": the image could not be encoded");
    }
    WriteOutputFile(file, png, "screenshot");
}

}  // namespace engine
