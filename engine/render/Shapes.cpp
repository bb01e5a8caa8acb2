// Shapes become triangle fans and strips in one reused batch, so a steady frame
// allocates nothing for them.
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/TriangleBatch.h"

namespace engine::Shapes {
namespace {

void FillBand(Painter& painter, glm::vec2 center, float innerRadius, float outerRadius,
              int segments, const glm::vec4& color) {
    glm::vec2 inner[TriangleBatch::maxSegments];
    glm::vec2 outer[TriangleBatch::maxSegments];
    TriangleBatch& batch = painter.Scratch();
    batch.AddBand(TriangleBatch::EllipsePoints(center, glm::vec2(innerRadius), segments, inner),
                  TriangleBatch::EllipsePoints(center, glm::vec2(outerRadius), segments, outer),
                  color);
    batch.Flush(painter);
}

}  // namespace

void FillRect(Painter& painter, const Rect& rect, const glm::vec4& color) {
    painter.FillRect(rect, color);
}

void FillVerticalGradient(Painter& painter, const Rect& rect, const glm::vec4& bottom,
                          const glm::vec4& top) {
    if (bottom == top) {
        painter.FillRect(rect, bottom);
        return;
    }
    // Bands two pixels high, each of the colour at its middle: rectangle fills are far quicker
    // than a blend across triangles, and the steps are too fine to see.
    constexpr float bandHeight = 2.0f;
    const int bands = std::max(1, static_cast<int>(std::ceil(rect.size.y / bandHeight)));
    for (int band = 0; band < bands; ++band) {
        const float low = static_cast<float>(band) * bandHeight;
        const float high = std::min(low + bandHeight, rect.size.y);
        const float middle = (low + high) * 0.5f / rect.size.y;
        painter.FillRect({rect.position + glm::vec2(0.0f, low), {rect.size.x, high - low}},
                         bottom + (top - bottom) * middle);
    }
}

void FillCircle(Painter& painter, glm::vec2 center, float radius, const glm::vec4& color) {
    FillEllipse(painter, center, glm::vec2(radius), color);
}

void FillEllipse(Painter& painter, glm::vec2 center, glm::vec2 radii, const glm::vec4& color) {
    painter.FillEllipse(center, radii, color,
                        TriangleBatch::SegmentsFor(std::max(radii.x, radii.y)));
}

void FillRing(Painter& painter, glm::vec2 center, float innerRadius, float outerRadius,
              const glm::vec4& color) {
    innerRadius = std::max(innerRadius, 0.0f);
    if (outerRadius <= innerRadius) {
        return;
    }
    FillBand(painter, center, innerRadius, outerRadius, TriangleBatch::SegmentsFor(outerRadius),
             color);
}

void FillRoundedRect(Painter& painter, const Rect& rect, float radius, const glm::vec4& color) {
    // Whole pixels, so the pieces a painter may make of it meet without a seam or an overlap
    // that a translucent colour would show.
    const glm::vec2 min = glm::round(rect.Min());
    const glm::vec2 max = glm::round(rect.Max());
    const glm::vec2 size = max - min;
    radius = std::round(std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f));
    painter.FillRoundedRect({min, size}, radius, color);
}

void FillConvexPolygon(Painter& painter, std::span<const glm::vec2> points,
                       const glm::vec4& color) {
    TriangleBatch& batch = painter.Scratch();
    batch.AddConvexPolygon(points, color);
    batch.Flush(painter);
}

void FillLine(Painter& painter, glm::vec2 from, glm::vec2 to, float width, const glm::vec4& color) {
    const float half = width * 0.5f;
    if (half <= 0.0f) {
        return;
    }
    TriangleBatch& batch = painter.Scratch();
    const int capSegments = TriangleBatch::SegmentsFor(half);
    batch.AddLine(from, to, width, color);
    batch.AddEllipse(from, glm::vec2(half), color, capSegments);
    batch.AddEllipse(to, glm::vec2(half), color, capSegments);
    batch.Flush(painter);
}

void FillOutsideCircle(Painter& painter, const Rect& bounds, glm::vec2 center, float radius,
                       const glm::vec4& color) {
    radius = std::max(radius, 0.0f);
    // Each segment of the circle is joined to the point of the bounds' enclosing square that
    // lies straight out from it, and neighbouring outer points are far enough to cover the
    // corners: the square's half-side is the farthest corner's distance.
    const glm::vec2 corners[] = {bounds.Min(),
                                 bounds.Max(),
                                 {bounds.Min().x, bounds.Max().y},
                                 {bounds.Max().x, bounds.Min().y}};
    float reach = radius + 1.0f;
    for (const glm::vec2 corner : corners) {
        reach = std::max(reach, glm::length(corner - center) * 1.5f + 1.0f);
    }
    FillBand(painter, center, radius, reach, TriangleBatch::SegmentsFor(std::max(radius, 64.0f)),
             color);
}

}  // namespace engine::Shapes
