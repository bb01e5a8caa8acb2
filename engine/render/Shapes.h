// Filled shapes made of a painter's triangles: rectangles, gradients, circles, rings,
// rounded rectangles, convex polygons and thick lines.
#pragma once

#include <span>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Painter.h"

namespace engine::Shapes {

void FillRect(Painter& painter, const Rect& rect, const glm::vec4& color);
/// `bottom` along the lower edge blending into `top` along the upper one.
void FillVerticalGradient(Painter& painter, const Rect& rect, const glm::vec4& bottom,
                          const glm::vec4& top);
/// Radius in pixels; the number of segments follows the radius, so small circles stay cheap.
void FillCircle(Painter& painter, glm::vec2 center, float radius, const glm::vec4& color);
/// An ellipse with half-axes `radii`.
void FillEllipse(Painter& painter, glm::vec2 center, glm::vec2 radii, const glm::vec4& color);
/// The band between `innerRadius` and `outerRadius`.
void FillRing(Painter& painter, glm::vec2 center, float innerRadius, float outerRadius,
              const glm::vec4& color);
/// Corners rounded by `radius` pixels (at most half the shorter side).
void FillRoundedRect(Painter& painter, const Rect& rect, float radius, const glm::vec4& color);
/// The points in order around a convex outline.
void FillConvexPolygon(Painter& painter, std::span<const glm::vec2> points, const glm::vec4& color);
/// A line `width` pixels thick with round ends.
void FillLine(Painter& painter, glm::vec2 from, glm::vec2 to, float width, const glm::vec4& color);
/// Everything of `bounds` outside the circle: an iris whose hole is the circle.
void FillOutsideCircle(Painter& painter, const Rect& bounds, glm::vec2 center, float radius,
                       const glm::vec4& color);

}  // namespace engine::Shapes
