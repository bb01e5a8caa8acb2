// A screenshot read back from its PNG file, for tests that look at what the player sees.
#pragma once

#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace e2e {

/// A decoded PNG; points are in the script's way, pixels from the lower-left corner.
class Picture {
  public:
    explicit Picture(const std::filesystem::path& file)
        : pixels(stbi_load(file.c_str(), &width, &height, &channels, 4), &stbi_image_free) {}

    bool Loaded() const { return pixels != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }
    std::array<int, 4> At(int x, int y) const {
        const unsigned char* pixel = pixels.get() + ((height - 1 - y) * width + x) * 4;
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
    bool Near(int x, int y, std::array<int, 3> expected) const {
        const std::array<int, 4> pixel = At(x, y);
        for (int channel = 0; channel < 3; ++channel) {
            if (std::abs(pixel[channel] - expected[channel]) > 3) {
                return false;
            }
        }
        return true;
    }

  private:
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels;
};

}  // namespace e2e
