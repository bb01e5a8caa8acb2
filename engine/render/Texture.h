// A texture's description: its size in pixels and the image file it comes from. The
// pixels themselves are the renderer's business.
#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace engine {

class Texture : public Asset {
  public:
    /// Only for the loader, which sets the size from the data file.
    Texture() = default;
    /// Throws std::invalid_argument unless both sizes are positive.
    Texture(int width, int height, std::string source = {});

    /// Pixels.
    int Width() const { return width; }
    /// Pixels.
    int Height() const { return height; }
    /// The image file, relative to the data folder; empty when there is none.
    const std::string& Source() const { return source; }

    /// Data files write {"width": 512, "height": 256, "source": "textures/sky.png"}; both
    /// sizes are required and must be positive.
    void Describe(Fields& fields) override;

  private:
    int width = 0;
    int height = 0;
    std::string source;
};

}  // namespace engine
