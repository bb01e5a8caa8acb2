// A painter that passes on only what lies left of a vertical line: how an image's
// fill amount shows the left share of its sprite.
#pragma once

#include <vector>

#include "engine/render/Painter.h"

namespace engine {

class ClipPainter : public Painter {
  public:
    /// Draws into `target` up to `right` pixels from its left edge; `scratch` holds the clipped
    /// triangles, so that a caller that keeps it allocates nothing in a steady frame.
    ClipPainter(Painter& target, std::vector<PaintVertex>& scratch, float right)
        : target(target), scratch(scratch), right(right) {}

    glm::ivec2 Size() const override { return target.Size(); }
    void Clear(const glm::vec4& color) override { target.Clear(color); }
    /// Triangles are cut at the line, colours blended along the cut.
    void FillTriangles(std::span<const PaintVertex> vertices) override;
    void FillRect(const Rect& rect, const glm::vec4& color) override;
    /// Glyphs cannot be cut, so a text is drawn only when its whole box is left of the line.
    void DrawText(std::string_view text, const Rect& box, int pixelSize, FontStyle style,
                  TextAlignment alignment, const glm::vec4& color) override;

  private:
    Painter& target;
    std::vector<PaintVertex>& scratch;
    float right;
};

}  // namespace engine
