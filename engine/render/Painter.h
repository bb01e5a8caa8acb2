// What the renderer draws with: filled triangles and text in screen pixels, (0, 0) at
// the lower-left corner and y up, as the UI lays out.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

/// A painter's pixels, kept to be put back later: in `pixels`, or on the device of a painter
/// that keeps them there itself and marks which keeping this is in `held`.
struct PixelCopy {
    glm::ivec2 size{0};
    std::vector<std::uint32_t> pixels;
    std::uint32_t held = 0;
};

struct PaintVertex {
    /// Pixels from the lower-left corner.
    glm::vec2 position;
    /// Red, green, blue and alpha, each in [0, 1].
    glm::vec4 color;
};

class Painter {
  public:
    Painter() = default;
    virtual ~Painter() = default;
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// The drawing surface, in pixels.
    virtual glm::ivec2 Size() const = 0;
    /// Fills the whole surface, alpha included, without blending.
    virtual void Clear(const glm::vec4& color) = 0;
    /// Every three vertices make one triangle, in either winding; colours blend across it and
    /// the result is alpha-blended over what is already drawn.
    virtual void FillTriangles(std::span<const PaintVertex> vertices) = 0;
    /// An axis-aligned rectangle of one colour, alpha-blended: two triangles unless the painter
    /// has a quicker way, which software rasterizers do.
    virtual void FillRect(const Rect& rect, const glm::vec4& color) {
        const glm::vec2 min = rect.Min();
        const glm::vec2 max = rect.Max();
        const PaintVertex vertices[] = {
            {{min.x, min.y}, color}, {{max.x, min.y}, color}, {{max.x, max.y}, color},
            {{min.x, min.y}, color}, {{max.x, max.y}, color}, {{min.x, max.y}, color},
        };
        FillTriangles(vertices);
    }
    /// An ellipse of one colour with half-axes `radii`, alpha-blended: a fan of `segments`
    /// triangles unless the painter fills it row by row, which software rasterizers do.
    virtual void FillEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& color,
                             int segments);
    /// A disc fading from `color` at its centre to transparent at `radius`, a glow: a fan of
    /// `segments` triangles unless the painter shades it row by row.
    virtual void FillGlow(glm::vec2 center, float radius, const glm::vec4& color, int segments);
    /// A rectangle with corners rounded by `radius` (at most half its shorter side): bands and
    /// corner fans unless the painter fills it row by row. Callers give whole pixels, so that
    /// the pieces meet without a seam.
    virtual void FillRoundedRect(const Rect& rect, float radius, const glm::vec4& color);
    /// Copies every pixel into `copy`; false for a painter that cannot read its pixels back,
    /// as one drawing on a device.
    virtual bool SavePixels(PixelCopy& /*copy*/) { return false; }
    /// Puts back pixels that SavePixels copied from a surface of this painter's size; false
    /// when it cannot.
    virtual bool RestorePixels(const PixelCopy& /*copy*/) { return false; }
    /// One line of text in the UI font at `pixelSize`, placed inside `box` by `alignment` and
    /// alpha-blended; what does not fit runs over the box's edges.
    virtual void DrawText(std::string_view text, const Rect& box, int pixelSize, FontStyle style,
                          TextAlignment alignment, const glm::vec4& color) = 0;
};

}  // namespace engine
