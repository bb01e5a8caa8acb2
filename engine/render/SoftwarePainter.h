// A painter that rasterizes straight into ARGB8888 pixels it does not own: the
// screenshots' image, a window's frame when there is no graphics hardware, or the
// browser canvas's image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/platform/PixelSurface.h"
#include "engine/render/Painter.h"
#include "engine/render/TextCache.h"

namespace engine {

/// A pixel is filled when its centre lies inside the shape, with the left and upper edges
/// inside and the right and lower ones outside, so triangles that share an edge cover each
/// pixel along it once: a translucent shape made of many triangles shows no seams.
class SoftwarePainter : public Painter {
  public:
    /// `surface` must stay valid while this draws.
    SoftwarePainter(PixelSurface surface, TextCache& texts);

    /// From now on draws a canvas of `size` scaled to fill the whole surface, so that a window
    /// of any size gets its frame drawn at its own resolution; at first the canvas is the
    /// surface.
    void SetCanvas(glm::ivec2 size);

    glm::ivec2 Size() const override { return canvas; }
    void Clear(const glm::vec4& color) override;
    void FillTriangles(std::span<const PaintVertex> vertices) override;
    void FillRect(const Rect& rect, const glm::vec4& color) override;
    /// Row by row: a pixel is filled when its centre lies inside the true curve.
    void FillEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& color,
                     int segments) override;
    /// The opacity falls in proportion to the distance from the centre.
    void FillGlow(glm::vec2 center, float radius, const glm::vec4& color, int segments) override;
    void FillRoundedRect(const Rect& rect, float radius, const glm::vec4& color) override;
    bool SavePixels(PixelCopy& copy) override;
    bool RestorePixels(const PixelCopy& copy) override;
    void DrawText(std::string_view text, const Rect& box, int pixelSize, FontStyle style,
                  TextAlignment alignment, const glm::vec4& color) override;

  private:
    void FillTriangle(const PaintVertex& a, const PaintVertex& b, const PaintVertex& c);
    /// Calls `span(y, first, last, down, across, step)` for each row of the ellipse that
    /// holds pixel centres inside it: pixels [first, last) of row `y`, the row `down` half-axes
    /// from the centre, the first pixel `across` half-axes from it and each next one `step`
    /// farther.
    template <class Span>
    void EllipseRows(glm::vec2 center, glm::vec2 radii, Span&& span);
    /// Pixels [first, last) of row `y` in one colour.
    void FillSpan(int y, int first, int last, std::uint32_t color, unsigned alpha);
    std::uint32_t* Row(int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface.pitch);
    }

    /// A canvas point in surface pixels, y down from the top.
    glm::vec2 ToSurface(glm::vec2 point) const {
        return {point.x * scale.x, static_cast<float>(surface.h) - point.y * scale.y};
    }

    PixelSurface surface;
    TextCache& texts;
    glm::ivec2 canvas;
    /// Surface pixels per canvas unit.
    glm::vec2 scale{1.0f};
};

}  // namespace engine
