// Scanline filling with integer blending two channels at a time: the surface's
// software renderer blends through a temporary surface per triangle, which made a
// frame of the club cost tens of milliseconds. Round shapes are filled a row at a
// time from their equations rather than as fans of thin triangles, whose set-up
// cost more than their pixels.
#include "engine/render/SoftwarePainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/render/ColorBytes.h"
#include "engine/render/PixelSpans.h"
#include "engine/render/TextPlacement.h"

namespace engine {
namespace {

using pixels::Blend;
using pixels::BlendSpan;
using pixels::CoverSpan;
using pixels::FadeSpan;
using pixels::FillPixels;
using pixels::GlowSpan;
using pixels::ShadeSpan;

std::uint32_t Channel(float value) {
    return ColorByte(value);
}

/// The colour as an opaque ARGB8888 pixel.
std::uint32_t Opaque(const glm::vec4& color) {
    return 0xFF000000u | Channel(color.r) << 16 | Channel(color.g) << 8 | Channel(color.b);
}

/// The colour's alpha as a weight of 0 ... 256.
unsigned Weight(float alpha) {
    return static_cast<unsigned>(std::clamp(alpha, 0.0f, 1.0f) * 256.0f + 0.5f);
}

/// The first pixel whose centre is at or past `edge`.
int FirstCentreFrom(float edge) {
    // A ceiling without the library call: truncation already rounds negatives up. The clamp
    // keeps the conversion defined for points far off the surface.
    const float shifted = std::clamp(edge - 0.5f, -1.0e8f, 1.0e8f);
    const int truncated = static_cast<int>(shifted);
    return truncated + (static_cast<float>(truncated) < shifted ? 1 : 0);
}

/// A vertex in the surface's own coordinates: y down from the top.
struct Point {
    float x;
    float y;
    glm::vec4 color;
};

/// The x of a triangle's edge at row centre `y`, from its upper end and its change per row.
struct Edge {
    float x;
    float y;
    float slope;

    static Edge Between(const Point& upper, const Point& lower) {
        const float rise = lower.y - upper.y;
        return {upper.x, upper.y, rise > 0.0f ? (lower.x - upper.x) / rise : 0.0f};
    }
    float At(float rowCentre) const { return x + slope * (rowCentre - y); }
};

}  // namespace

SoftwarePainter::SoftwarePainter(PixelSurface surface, TextCache& texts)
    : surface(surface), texts(texts), canvas(surface.w, surface.h) {}

void SoftwarePainter::SetCanvas(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        throw std::invalid_argument("a canvas needs a width and a height");
    }
    canvas = size;
    scale = glm::vec2(surface.w, surface.h) / glm::vec2(size);
}

void SoftwarePainter::Clear(const glm::vec4& color) {
    const std::uint32_t pixel = (Opaque(color) & 0x00FFFFFFu) | Channel(color.a) << 24;
    for (int y = 0; y < surface.h; ++y) {
        FillPixels(Row(y), surface.w, pixel);
    }
}

void SoftwarePainter::FillTriangles(std::span<const PaintVertex> vertices) {
    for (std::size_t first = 0; first + 2 < vertices.size(); first += 3) {
        FillTriangle(vertices[first], vertices[first + 1], vertices[first + 2]);
    }
}

void SoftwarePainter::FillRect(const Rect& rect, const glm::vec4& color) {
    const unsigned weight = Weight(color.a);
    if (weight == 0 || rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return;
    }
    const glm::vec2 upperLeft = ToSurface({rect.Min().x, rect.Max().y});
    const glm::vec2 lowerRight = ToSurface({rect.Max().x, rect.Min().y});
    const int top = std::max(FirstCentreFrom(upperLeft.y), 0);
    const int bottom = std::min(FirstCentreFrom(lowerRight.y), surface.h);
    const int left = FirstCentreFrom(upperLeft.x);
    const int right = FirstCentreFrom(lowerRight.x);
    const std::uint32_t pixel = Opaque(color);
    for (int y = top; y < bottom; ++y) {
        FillSpan(y, left, right, pixel, weight);
    }
}

bool SoftwarePainter::SavePixels(PixelCopy& copy) {
    copy.size = {surface.w, surface.h};
    copy.pixels.resize(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
    for (int y = 0; y < surface.h; ++y) {
        std::copy_n(Row(y), surface.w,
                    copy.pixels.data() + static_cast<std::ptrdiff_t>(y) * surface.w);
    }
    return true;
}

bool SoftwarePainter::RestorePixels(const PixelCopy& copy) {
    if (copy.size != glm::ivec2(surface.w, surface.h)) {
        return false;
    }
    for (int y = 0; y < surface.h; ++y) {
        std::copy_n(copy.pixels.data() + static_cast<std::ptrdiff_t>(y) * surface.w, surface.w,
                    Row(y));
    }
    return true;
}

void SoftwarePainter::DrawText(std::string_view text, const Rect& box, int pixelSize,
                               FontStyle style, TextAlignment alignment, const glm::vec4& color) {
    const unsigned tint = Weight(color.a);
    if (tint == 0) {
        return;
    }
    // Rendered at the surface's own resolution, placed in surface pixels counted up from the
    // bottom as the canvas counts them.
    const int surfacePixels =
        std::max(1, static_cast<int>(static_cast<float>(pixelSize) * scale.y + 0.5f));
    const TextCache::Line line = texts.Find(nullptr, text, surfacePixels, style);
    if (!line.surface) {
        return;
    }
    const Rect surfaceBox{box.position * scale, box.size * scale};
    const glm::vec2 lowerLeft = PlaceText(
        surfaceBox, glm::vec2(static_cast<float>(line.width), static_cast<float>(line.height)),
        alignment);
    const int left = static_cast<int>(lowerLeft.x);
    const int top = surface.h - static_cast<int>(lowerLeft.y) - line.height;
    const std::uint32_t pixel = Opaque(color);
    const int firstRow = std::max(0, -top);
    const int lastRow = std::min(line.height, surface.h - top);
    const int firstColumn = std::max(0, -left);
    const int lastColumn = std::min(line.width, surface.w - left);
    for (int row = firstRow; row < lastRow; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(line.surface->pixels) +
            static_cast<std::ptrdiff_t>(row) * line.surface->pitch);
        // The glyphs are in the alpha channel; 255 x 256 / 255 keeps full coverage exact.
        CoverSpan(Row(top + row) + left + firstColumn, source + firstColumn,
                  lastColumn - firstColumn, pixel, tint);
    }
}

void SoftwarePainter::FillTriangle(const PaintVertex& a, const PaintVertex& b,
                                   const PaintVertex& c) {
    const glm::vec2 first = ToSurface(a.position);
    const glm::vec2 second = ToSurface(b.position);
    const glm::vec2 third = ToSurface(c.position);
    // A pixel is drawn only when its centre is inside, so a triangle whose bounds hold no
    // pixel centre across or down, as most of a small figure's slivers, or that lies off the
    // surface, draws nothing: it is dropped before the set-up.
    const glm::vec2 low = glm::min(first, glm::min(second, third));
    const glm::vec2 high = glm::max(first, glm::max(second, third));
    const int firstColumn = FirstCentreFrom(low.x);
    const int endColumn = FirstCentreFrom(high.x);
    if (firstColumn == endColumn || endColumn <= 0 || firstColumn >= surface.w ||
        FirstCentreFrom(low.y) == FirstCentreFrom(high.y)) {
        return;
    }
    Point points[3] = {
        {first.x, first.y, a.color}, {second.x, second.y, b.color}, {third.x, third.y, c.color}};
    std::sort(points, points + 3, [](const Point& p, const Point& q) { return p.y < q.y; });
    const Point& top = points[0];
    const Point& middle = points[1];
    const Point& bottom = points[2];
    if (bottom.y <= top.y) {
        return;
    }
    const bool flat = a.color == b.color && b.color == c.color;
    // The colour's change per pixel across and down, from the plane through the corners.
    glm::vec4 perX(0.0f);
    glm::vec4 perY(0.0f);
    if (!flat) {
        const float area =
            (middle.x - top.x) * (bottom.y - top.y) - (bottom.x - top.x) * (middle.y - top.y);
        if (area == 0.0f) {
            return;
        }
        const glm::vec4 toMiddle = middle.color - top.color;
        const glm::vec4 toBottom = bottom.color - top.color;
        perX = (toMiddle * (bottom.y - top.y) - toBottom * (middle.y - top.y)) / area;
        perY = (toBottom * (middle.x - top.x) - toMiddle * (bottom.x - top.x)) / area;
    }
    // Corners of one colour at different opacities: only the weight changes across a span.
    const bool fades =
        glm::vec3(a.color) == glm::vec3(b.color) && glm::vec3(b.color) == glm::vec3(c.color);
    const std::uint32_t flatPixel = Opaque(a.color);
    const unsigned flatWeight = Weight(a.color.a);
    if (flat && flatWeight == 0) {
        return;
    }
    const Edge across = Edge::Between(top, bottom);
    const Edge upper = Edge::Between(top, middle);
    const Edge lower = Edge::Between(middle, bottom);
    const int firstRow = std::max(FirstCentreFrom(top.y), 0);
    const int endRow = std::min(FirstCentreFrom(bottom.y), surface.h);
    for (int y = firstRow; y < endRow; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        const float longSide = across.At(centre);
        const float side = centre < middle.y ? upper.At(centre) : lower.At(centre);
        const int left = FirstCentreFrom(std::min(longSide, side));
        const int right = FirstCentreFrom(std::max(longSide, side));
        if (flat) {
            FillSpan(y, left, right, flatPixel, flatWeight);
            continue;
        }
        const int first = std::max(left, 0);
        const int last = std::min(right, surface.w);
        const glm::vec4 start =
            top.color + perX * (static_cast<float>(first) + 0.5f - top.x) + perY * (centre - top.y);
        if (fades) {
            FadeSpan(Row(y) + first, last - first, flatPixel, start.a, perX.a);
        } else {
            ShadeSpan(Row(y) + first, last - first, start, perX);
        }
    }
}

template <class Span>
void SoftwarePainter::EllipseRows(glm::vec2 center, glm::vec2 radii, Span&& span) {
    const glm::vec2 middle = ToSurface(center);
    const glm::vec2 half = radii * scale;
    const int top = std::max(FirstCentreFrom(middle.y - half.y), 0);
    const int bottom = std::min(FirstCentreFrom(middle.y + half.y), surface.h);
    for (int y = top; y < bottom; ++y) {
        const float down = (static_cast<float>(y) + 0.5f - middle.y) / half.y;
        const float reach = half.x * std::sqrt(std::max(0.0f, 1.0f - down * down));
        const int first = std::max(FirstCentreFrom(middle.x - reach), 0);
        const int last = std::min(FirstCentreFrom(middle.x + reach), surface.w);
        if (first < last) {
            span(y, first, last, down, (static_cast<float>(first) + 0.5f - middle.x) / half.x,
                 1.0f / half.x);
        }
    }
}

void SoftwarePainter::FillEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& color,
                                  int /*segments*/) {
    const unsigned weight = Weight(color.a);
    if (weight == 0 || radii.x <= 0.0f || radii.y <= 0.0f) {
        return;
    }
    const std::uint32_t pixel = Opaque(color);
    EllipseRows(center, radii, [&](int y, int first, int last, float, float, float) {
        FillSpan(y, first, last, pixel, weight);
    });
}

void SoftwarePainter::FillGlow(glm::vec2 center, float radius, const glm::vec4& color,
                               int /*segments*/) {
    const float peak = std::clamp(color.a, 0.0f, 1.0f) * 256.0f;
    if (peak < 0.5f || radius <= 0.0f) {
        return;
    }
    const std::uint32_t pixel = Opaque(color);
    EllipseRows(center, glm::vec2(radius),
                [&](int y, int first, int last, float down, float across, float step) {
                    GlowSpan(Row(y) + first, last - first, pixel, peak, across, step, down * down);
                });
}

void SoftwarePainter::FillRoundedRect(const Rect& rect, float radius, const glm::vec4& color) {
    const unsigned weight = Weight(color.a);
    if (weight == 0 || rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return;
    }
    radius = std::min(radius, std::min(rect.size.x, rect.size.y) * 0.5f);
    if (radius <= 0.0f) {
        FillRect(rect, color);
        return;
    }
    const glm::vec2 upperLeft = ToSurface({rect.Min().x, rect.Max().y});
    const glm::vec2 lowerRight = ToSurface({rect.Max().x, rect.Min().y});
    const glm::vec2 corner = radius * scale;
    // Row centres above this or below the next lie beside a corner's quarter ellipse.
    const float upperBand = upperLeft.y + corner.y;
    const float lowerBand = lowerRight.y - corner.y;
    const std::uint32_t pixel = Opaque(color);
    const int top = std::max(FirstCentreFrom(upperLeft.y), 0);
    const int bottom = std::min(FirstCentreFrom(lowerRight.y), surface.h);
    for (int y = top; y < bottom; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        const float intoCorner =
            std::max({(upperBand - centre) / corner.y, (centre - lowerBand) / corner.y, 0.0f});
        const float inset =
            corner.x * (1.0f - std::sqrt(std::max(0.0f, 1.0f - intoCorner * intoCorner)));
        FillSpan(y, FirstCentreFrom(upperLeft.x + inset), FirstCentreFrom(lowerRight.x - inset),
                 pixel, weight);
    }
}

void SoftwarePainter::FillSpan(int y, int first, int last, std::uint32_t color, unsigned alpha) {
    first = std::max(first, 0);
    last = std::min(last, surface.w);
    if (first >= last) {
        return;
    }
    std::uint32_t* row = Row(y);
    if (alpha >= 256) {
        FillPixels(row + first, last - first, color);
        return;
    }
    BlendSpan(row + first, last - first, color, alpha);
}

}  // namespace engine
