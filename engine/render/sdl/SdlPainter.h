// The painter over an SDL renderer it does not own: the window's, or an offscreen
// surface's software renderer. Destroy the painter before the renderer.
#pragma once

#include <vector>

#include <SDL.h>

#include "engine/render/Painter.h"
#include "engine/render/TextCache.h"

namespace engine {

class SdlPainter : public Painter, private TextTextures {
  public:
    explicit SdlPainter(SDL_Renderer* renderer, TextCache& texts = TextCache::Shared());
    ~SdlPainter() override;

    /// The renderer's logical size when it has one (the window's is the screen's), else its
    /// output size.
    glm::ivec2 Size() const override;
    void Clear(const glm::vec4& color) override;
    void FillTriangles(std::span<const PaintVertex> vertices) override;
    /// A rectangle fill, many times quicker than its triangles in the software renderer.
    void FillRect(const Rect& rect, const glm::vec4& color) override;
    void DrawText(std::string_view text, const Rect& box, int pixelSize, FontStyle style,
                  TextAlignment alignment, const glm::vec4& color) override;

  private:
    SDL_Texture* Make(const PixelSurface& line) override;
    void Free(SDL_Texture* texture) override;

    SDL_Renderer* renderer;
    TextCache& texts;
    /// Kept between calls, so that a steady frame allocates nothing.
    std::vector<SDL_Vertex> buffer;
};

}  // namespace engine
