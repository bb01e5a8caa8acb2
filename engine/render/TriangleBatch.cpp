// The vertex buffer keeps its capacity across flushes, so a steady frame allocates
// nothing once the busiest frame has been seen.
#include "engine/render/TriangleBatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// The reservation is only a starting capacity, one ellipse slot for every eight vertices: the
// default 1024 vertices come with 128 ellipses. Both lists grow past it when a figure needs more.
TriangleBatch::TriangleBatch(std::size_t reservedVertices) {
    vertices.reserve(reservedVertices);
    ellipses.reserve(reservedVertices / 8);
}

// The gap between a chord and its arc is about radius * pi² / (2 * segments²), so segments that
// grow with the square root keep it near 0.31 pixels. A radius of 100 gives 40. From 576 up the
// count stays at 96 and the gap widens; a negative radius counts as 0 and gives 8.
int TriangleBatch::SegmentsFor(float radius) {
    const int segments = static_cast<int>(std::ceil(std::sqrt(std::max(radius, 0.0f)) * 4.0f));
    return std::clamp(segments, 8, maxSegments);
}

std::span<glm::vec2> TriangleBatch::EllipsePoints(glm::vec2 center, glm::vec2 radii, int segments,
                                                  std::span<glm::vec2> out) {
    // A negative count becomes 0 before the cast, which would otherwise make it huge. When `out`
    // is the shorter, the angles below divide by the reduced count, so the outline still closes.
    const auto count = std::min(static_cast<std::size_t>(std::max(segments, 0)), out.size());
    for (std::size_t i = 0; i < count; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        out[i] = center + glm::vec2(std::cos(angle) * radii.x, std::sin(angle) * radii.y);
    }
    return out.first(count);
}

void TriangleBatch::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color) {
    vertices.push_back({a, color});
    vertices.push_back({b, color});
    vertices.push_back({c, color});
}

void TriangleBatch::AddConvexPolygon(std::span<const glm::vec2> points, const glm::vec4& color) {
    // Written as i + 1 < size because size - 1 would wrap around for an empty span. Four points
    // give the triangles 0-1-2 and 0-2-3; fewer than three give none.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        AddTriangle(points[0], points[i], points[i + 1], color);
    }
}

void TriangleBatch::AddFan(glm::vec2 center, std::span<const glm::vec2> rim,
                           const glm::vec4& centerColor, const glm::vec4& rimColor) {
    if (rim.size() < 2) {
        return;
    }
    for (std::size_t i = 0; i < rim.size(); ++i) {
        vertices.push_back({center, centerColor});
        vertices.push_back({rim[i], rimColor});
        // The modulo joins the last rim point to the first, so n points make n triangles.
        vertices.push_back({rim[(i + 1) % rim.size()], rimColor});
    }
}

void TriangleBatch::AddBand(std::span<const glm::vec2> inner, std::span<const glm::vec2> outer,
                            const glm::vec4& color) {
    // Points of equal index are joined, so both outlines should start at the same angle and run
    // the same way. Surplus points of the longer one are ignored.
    const std::size_t count = std::min(inner.size(), outer.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t next = (i + 1) % count;
        AddTriangle(inner[i], outer[i], outer[next], color);
        AddTriangle(inner[i], outer[next], inner[next], color);
    }
}

void TriangleBatch::AddEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& color,
                               int segments) {
    if (radii.x <= 0.0f || radii.y <= 0.0f) {
        return;
    }
    // The vertex count marks the ellipse's place among the triangles. Vertices are only appended
    // between flushes, so these marks never decrease, which Flush relies on.
    ellipses.push_back({vertices.size(), center, radii, color, segments});
}

void TriangleBatch::AddLine(glm::vec2 from, glm::vec2 to, float width, const glm::vec4& color) {
    const glm::vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // This also keeps the division by length below from dividing by zero.
    if (length <= 0.0f || width <= 0.0f) {
        return;
    }
    // Perpendicular to the line and half its width long: from (0, 0) to (10, 0) at width 4 it is
    // (0, 2), giving corners (0, 2), (0, -2), (10, -2) and (10, 2), in order around the outline as
    // the polygon fan needs.
    const glm::vec2 side = glm::vec2(-along.y, along.x) * (width * 0.5f / length);
    const glm::vec2 quad[] = {from + side, from - side, to - side, to + side};
    AddConvexPolygon(quad, color);
}

void TriangleBatch::Flush(Painter& painter) {
    const std::span<const PaintVertex> all(vertices);
    std::size_t drawn = 0;
    for (const Ellipse& ellipse : ellipses) {
        // Triangles added before this ellipse go out first. With six vertices, an ellipse and
        // three more vertices, the painter gets 6, the ellipse, then 3; ellipses added back to
        // back cause no empty call between them.
        if (ellipse.after > drawn) {
            painter.FillTriangles(all.subspan(drawn, ellipse.after - drawn));
            drawn = ellipse.after;
        }
        painter.FillEllipse(ellipse.center, ellipse.radii, ellipse.color, ellipse.segments);
    }
    if (all.size() > drawn) {
        painter.FillTriangles(all.subspan(drawn));
    }
    vertices.clear();
    ellipses.clear();
}

}  // namespace engine
