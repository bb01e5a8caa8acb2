// Scanline filling with integer blending two channels at a time: the surface's
// software renderer blends through a temporary surface per triangle, which made a
// frame of the club cost tens of milliseconds.
#include "engine/render/SoftwarePainter.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/ColorBytes.h"
#include "engine/render/TextPlacement.h"

namespace engine {
namespace {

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

/// `source` over `destination` with `weight` of 256: red and blue in one word, alpha and
/// green in another, each channel in its own 16-bit lane so that none carries into the next.
std::uint32_t Blend(std::uint32_t destination, std::uint32_t source, unsigned weight) {
    const unsigned rest = 256 - weight;
    const std::uint32_t redBlue =
        (((source & 0x00FF00FFu) * weight + (destination & 0x00FF00FFu) * rest) >> 8) & 0x00FF00FFu;
    const std::uint32_t alphaGreen =
        (((source >> 8) & 0x00FF00FFu) * weight + ((destination >> 8) & 0x00FF00FFu) * rest) &
        0xFF00FF00u;
    return redBlue | alphaGreen;
}

/// `count` pixels from `row` with `source` blended over them; with SSE2 four at a time,
/// each channel in a 16-bit lane, giving exactly what Blend gives.
void BlendSpan(std::uint32_t* row, int count, std::uint32_t source, unsigned weight) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i rest = _mm_set1_epi16(static_cast<short>(256 - weight));
    const __m128i weighted =
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero),
                        _mm_set1_epi16(static_cast<short>(weight)));
    for (; x + 4 <= count; x += 4) {
        auto* pixels = reinterpret_cast<__m128i*>(row + x);
        const __m128i under = _mm_loadu_si128(pixels);
        const __m128i low = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(under, zero), rest), weighted), 8);
        const __m128i high = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(under, zero), rest), weighted), 8);
        _mm_storeu_si128(pixels, _mm_packus_epi16(low, high));
    }
#endif
    for (; x < count; ++x) {
        row[x] = Blend(row[x], source, weight);
    }
}

/// 16.16 fixed point, so that the colour steps along a span in integers.
constexpr float fixedOne = 65536.0f;

/// The colours red, green, blue scaled to 0 ... 255 and alpha to a weight of 0 ... 256.
glm::ivec4 ToFixed(const glm::vec4& color) {
    return glm::ivec4(color * glm::vec4(255.0f, 255.0f, 255.0f, 256.0f) * fixedOne);
}

int FixedToChannel(int value, int top) {
    return std::clamp(value, 0, top << 16) >> 16;
}

/// A value along a span of `count` (at least one) pixels that starts at `start` and changes
/// by `step` per pixel: its first value and its change, with both ends clamped to 0 ... 1.
/// Inside the triangle the value stays between its corners' values; only the half pixel at
/// a span's ends can go past, which for a sliver's steep slope could overflow the fixed point.
template <class Value>
std::pair<Value, Value> ClampedRamp(const Value& start, const Value& step, int count) {
    const Value first = glm::clamp(start, 0.0f, 1.0f);
    const Value last = glm::clamp(start + step * static_cast<float>(count - 1), 0.0f, 1.0f);
    return {first, count > 1 ? (last - first) / static_cast<float>(count - 1) : Value(0.0f)};
}

/// `count` pixels from `row` blended with a colour that starts at `start` and changes by
/// `step` per pixel.
void ShadeSpan(std::uint32_t* row, int count, const glm::vec4& start, const glm::vec4& step) {
    if (count <= 0) {
        return;
    }
    const auto [first, slope] = ClampedRamp(start, step, count);
    // Half a unit makes the truncation below round.
    glm::ivec4 color = ToFixed(first) + glm::ivec4(1 << 15);
    const glm::ivec4 change = ToFixed(slope);
    for (int x = 0; x < count; ++x, color += change) {
        const unsigned weight = static_cast<unsigned>(FixedToChannel(color.a, 256));
        if (weight != 0) {
            const std::uint32_t pixel =
                0xFF000000u | static_cast<std::uint32_t>(FixedToChannel(color.r, 255)) << 16 |
                static_cast<std::uint32_t>(FixedToChannel(color.g, 255)) << 8 |
                static_cast<std::uint32_t>(FixedToChannel(color.b, 255));
            row[x] = Blend(row[x], pixel, weight);
        }
    }
}

/// `count` pixels from `row` with `source` blended over them at an opacity that starts at
/// `start` and changes by `step` per pixel: the soft edges of glows and shadows, where only
/// the alpha changes. With SSE2 four at a time, giving exactly what Blend gives.
void FadeSpan(std::uint32_t* row, int count, std::uint32_t source, float start, float step) {
    if (count <= 0) {
        return;
    }
    // Clamped ends keep every weight between them in 0 ... 256.
    const auto [first, slope] = ClampedRamp(start, step, count);
    int weight = static_cast<int>(first * 256.0f * fixedOne) + (1 << 15);
    const int change = static_cast<int>(slope * 256.0f * fixedOne);
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero);
    for (; x + 4 <= count; x += 4, weight += 4 * change) {
        const auto lane = [&](int pixel) {
            return static_cast<short>((weight + pixel * change) >> 16);
        };
        const __m128i lowWeights =
            _mm_set_epi16(lane(1), lane(1), lane(1), lane(1), lane(0), lane(0), lane(0), lane(0));
        const __m128i highWeights =
            _mm_set_epi16(lane(3), lane(3), lane(3), lane(3), lane(2), lane(2), lane(2), lane(2));
        auto* pixels = reinterpret_cast<__m128i*>(row + x);
        const __m128i under = _mm_loadu_si128(pixels);
        const __m128i low = _mm_srli_epi16(
            _mm_add_epi16(
                _mm_mullo_epi16(_mm_unpacklo_epi8(under, zero), _mm_sub_epi16(full, lowWeights)),
                _mm_mullo_epi16(colour, lowWeights)),
            8);
        const __m128i high = _mm_srli_epi16(
            _mm_add_epi16(
                _mm_mullo_epi16(_mm_unpackhi_epi8(under, zero), _mm_sub_epi16(full, highWeights)),
                _mm_mullo_epi16(colour, highWeights)),
            8);
        _mm_storeu_si128(pixels, _mm_packus_epi16(low, high));
    }
#endif
    for (; x < count; ++x, weight += change) {
        row[x] = Blend(row[x], source, static_cast<unsigned>(weight >> 16));
    }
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
        std::fill_n(Row(y), surface.w, pixel);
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
        std::uint32_t* destination = Row(top + row);
        for (int column = firstColumn; column < lastColumn; ++column) {
            // The glyphs are in the alpha channel; 255 x 256 / 255 keeps full coverage exact.
            const unsigned coverage = source[column] >> 24;
            if (coverage != 0) {
                std::uint32_t& under = destination[left + column];
                under = Blend(under, pixel, (coverage * tint + 127) / 255);
            }
        }
    }
}

void SoftwarePainter::FillTriangle(const PaintVertex& a, const PaintVertex& b,
                                   const PaintVertex& c) {
    const glm::vec2 first = ToSurface(a.position);
    const glm::vec2 second = ToSurface(b.position);
    const glm::vec2 third = ToSurface(c.position);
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

void SoftwarePainter::FillSpan(int y, int first, int last, std::uint32_t color, unsigned alpha) {
    first = std::max(first, 0);
    last = std::min(last, surface.w);
    if (first >= last) {
        return;
    }
    std::uint32_t* row = Row(y);
    if (alpha >= 256) {
        std::fill(row + first, row + last, color);
        return;
    }
    BlendSpan(row + first, last - first, color, alpha);
}

}  // namespace engine
