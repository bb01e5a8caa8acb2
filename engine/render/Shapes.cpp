// Shapes become triangle fans and strips in one reused batch, so a steady frame
// allocates nothing for them.
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/render/TriangleBatch.h"

namespace engine::Shapes {
namespace {

void FillBand(Painter& painter, glm::vec2 center, float innerRadius, float outerRadius,
              int segments, const glm::vec4& color) {
    glm::vec2 inner[TriangleBatch::maxSegments];
    glm::vec2 outer[TriangleBatch::maxSegments];
    TriangleBatch& batch = TriangleBatch::Shared();
    batch.AddBand(TriangleBatch::EllipsePoints(center, glm::vec2(innerRadius), segments, inner),
                  TriangleBatch::EllipsePoints(center, glm::vec2(outerRadius), segments, outer),
                  color);
    batch.Flush(painter);
}

}  // namespace

void FillRect(Painter& painter, const Rect& rect, const glm::vec4& color) {
    FillVerticalGradient(painter, rect, color, color);
}

void FillVerticalGradient(Painter& painter, const Rect& rect, const glm::vec4& bottom,
                          const glm::vec4& top) {
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    const PaintVertex vertices[] = {
        {{min.x, min.y}, bottom}, {{max.x, min.y}, bottom}, {{max.x, max.y}, top},
        {{min.x, min.y}, bottom}, {{max.x, max.y}, top},    {{min.x, max.y}, top},
    };
    painter.FillTriangles(vertices);
}

void FillCircle(Painter& painter, glm::vec2 center, float radius, const glm::vec4& color) {
    FillEllipse(painter, center, glm::vec2(radius), color);
}

void FillEllipse(Painter& painter, glm::vec2 center, glm::vec2 radii, const glm::vec4& color) {
    TriangleBatch& batch = TriangleBatch::Shared();
    batch.AddEllipse(center, radii, color, TriangleBatch::SegmentsFor(std::max(radii.x, radii.y)));
    batch.Flush(painter);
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
    radius = std::clamp(radius, 0.0f, std::min(rect.size.x, rect.size.y) * 0.5f);
    if (radius <= 0.5f) {
        FillRect(painter, rect, color);
        return;
    }
    // The outline, corner by corner, counter-clockwise from the lower right.
    constexpr int cornerSteps = 6;
    const glm::vec2 min = rect.Min() + radius;
    const glm::vec2 max = rect.Max() - radius;
    const glm::vec2 centers[] = {{max.x, min.y}, {max.x, max.y}, {min.x, max.y}, {min.x, min.y}};
    glm::vec2 outline[4 * (cornerSteps + 1)];
    int count = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = std::numbers::pi_v<float> * (static_cast<float>(corner) - 1.0f) * 0.5f;
        for (int step = 0; step <= cornerSteps; ++step) {
            const float angle =
                start + std::numbers::pi_v<float> * 0.5f * static_cast<float>(step) / cornerSteps;
            outline[count++] =
                centers[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle));
        }
    }
    FillConvexPolygon(painter, std::span<const glm::vec2>(outline, count), color);
}

void FillConvexPolygon(Painter& painter, std::span<const glm::vec2> points,
                       const glm::vec4& color) {
    TriangleBatch& batch = TriangleBatch::Shared();
    batch.AddConvexPolygon(points, color);
    batch.Flush(painter);
}

void FillLine(Painter& painter, glm::vec2 from, glm::vec2 to, float width, const glm::vec4& color) {
    const float half = width * 0.5f;
    if (half <= 0.0f) {
        return;
    }
    const glm::vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length > 0.0f) {
        const glm::vec2 side = glm::vec2(-along.y, along.x) * (half / length);
        const glm::vec2 quad[] = {from + side, from - side, to - side, to + side};
        FillConvexPolygon(painter, quad, color);
    }
    FillCircle(painter, from, half, color);
    FillCircle(painter, to, half, color);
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
