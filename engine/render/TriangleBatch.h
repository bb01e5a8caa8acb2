// A reusable buffer of painter triangles and ellipses: shapes are appended to it and
// painted in order by one flush, so a figure of many parts costs few painter calls and
// no allocation.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Painter.h"

namespace engine {

class TriangleBatch {
  public:
    /// The most points a circle is cut into.
    static constexpr int maxSegments = 96;

    explicit TriangleBatch(std::size_t reservedVertices = 1024);

    /// Enough segments that a circle of `radius` pixels stays within about a third of a
    /// pixel of round, between 8 and maxSegments.
    static int SegmentsFor(float radius);
    /// `segments` points around an ellipse, counter-clockwise from +x; `out` holds at least
    /// that many. Returns the points written.
    static std::span<glm::vec2> EllipsePoints(glm::vec2 center, glm::vec2 radii, int segments,
                                              std::span<glm::vec2> out);

    void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color);
    /// The points in order around a convex outline, fanned from the first.
    void AddConvexPolygon(std::span<const glm::vec2> points, const glm::vec4& color);
    /// A closed fan from `center` to the points of `rim`; the centre and the rim may differ in
    /// colour, which makes a soft glow when the rim is transparent.
    void AddFan(glm::vec2 center, std::span<const glm::vec2> rim, const glm::vec4& centerColor,
                const glm::vec4& rimColor);
    /// The closed band between two outlines of the same number of points.
    void AddBand(std::span<const glm::vec2> inner, std::span<const glm::vec2> outer,
                 const glm::vec4& color);
    /// Kept whole, so that the painter fills it its own way (row by row in software, as a fan
    /// of `segments` triangles otherwise).
    void AddEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& color, int segments);
    /// A straight band `width` pixels thick, with square ends.
    void AddLine(glm::vec2 from, glm::vec2 to, float width, const glm::vec4& color);

    bool Empty() const { return vertices.empty() && ellipses.empty(); }
    /// Paints what was added in the order it was added, then empties the batch.
    void Flush(Painter& painter);

  private:
    struct Ellipse {
        /// Drawn after this many vertices.
        std::size_t after;
        glm::vec2 center;
        glm::vec2 radii;
        glm::vec4 color;
        int segments;
    };

    std::vector<PaintVertex> vertices;
    std::vector<Ellipse> ellipses;
};

}  // namespace engine
