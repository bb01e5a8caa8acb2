// Each triangle is cut against one half-plane: what stays is a triangle or a
// quadrilateral, passed on as one or two triangles.
#include "engine/render/ClipPainter.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

// Passes drawing on to another painter without the part right of a vertical line. Triangles are
// collected in the caller's scratch list, which is emptied at the start of each FillTriangles and
// sent on in one call. One or two vertices left at the end of the input are too few for a triangle
// and are ignored. Rectangles are narrowed instead, and a text passes whole or not at all.
void ClipPainter::FillTriangles(std::span<const PaintVertex> vertices) {
    scratch.clear();
    for (std::size_t first = 0; first + 2 < vertices.size(); first += 3) {
        PaintVertex kept[4];
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            const PaintVertex& from = vertices[first + i];
            const PaintVertex& to = vertices[first + (i + 1) % 3];
            const bool fromInside = from.position.x <= right;
            const bool toInside = to.position.x <= right;
            if (fromInside) {
                kept[count++] = from;
            }
            // Only an edge with one end on each side is cut, so the divisor is never zero: with
            // `right` 100, an edge from x 80 to 120 gets t = 0.5.
            if (fromInside != toInside) {
                const float t = (right - from.position.x) / (to.position.x - from.position.x);
                kept[count++] = {glm::mix(from.position, to.position, t),
                                 glm::mix(from.color, to.color, t)};
            }
        }
        // A fan around the first kept corner; with nothing kept it adds nothing.
        for (int i = 1; i + 1 < count; ++i) {
            scratch.push_back(kept[0]);
            scratch.push_back(kept[i]);
            scratch.push_back(kept[i + 1]);
        }
    }
    if (!scratch.empty()) {
        target.FillTriangles(scratch);
    }
}

void ClipPainter::FillRect(const Rect& rect, const glm::vec4& color) {
    const float width = std::min(rect.size.x, right - rect.position.x);
    if (width > 0.0f) {
        target.FillRect({rect.position, {width, rect.size.y}}, color);
    }
}

void ClipPainter::DrawText(std::string_view text, const Rect& box, int pixelSize, FontStyle style,
                           TextAlignment alignment, const glm::vec4& color) {
    if (box.Max().x <= right) {
        target.DrawText(text, box, pixelSize, style, alignment, color);
    }
}

}  // namespace engine
