// Tiles are projected corner by corner as the floor's are, so the light lies on them.
#include "game/lights/FloorLights.h"

#include <array>
#include <optional>

#include "engine/data/Fields.h"
#include "engine/render/TriangleBatch.h"
#include "engine/render/WorldView.h"
#include "game/lights/LightShow.h"
#include "game/lights/ProjectedQuad.h"

namespace Game {
namespace {

/// A rectangle on the ground, back left corner first.
std::optional<std::array<glm::vec2, 4>> GroundQuad(const engine::WorldView& view, float left,
                                                   float right, float back, float front) {
    // The corners go around the rectangle at height zero, the order a polygon outline needs. One
    // corner that cannot be projected drops the whole quad.
    return ProjectQuad(
        view,
        {{{left, 0.0f, back}, {right, 0.0f, back}, {right, 0.0f, front}, {left, 0.0f, front}}});
}

}  // namespace

// Fills one batch in two independent passes, the boost's glow first and the lit tiles after it,
// and flushes once at the end. All state comes from the light show, so the layer keeps none
// between frames.
void FloorLights::Draw(engine::Painter& painter, const engine::WorldView& view) {
    const LightShow* lights = show.Get();
    const std::optional<FloorExtent> floor = lights ? lights->Floor() : std::nullopt;
    // The grid's size divides the floor below, so a count of zero has to stop here.
    if (!floor || lights->Columns() < 1 || lights->Rows() < 1) {
        return;
    }
    engine::TriangleBatch& batch = painter.Scratch();
    if (lights->Boosted()) {
        const auto inner = GroundQuad(view, floor->left, floor->right, floor->back, floor->front);
        const auto outer = GroundQuad(view, floor->left - glowWidth, floor->right + glowWidth,
                                      floor->back - glowWidth, floor->front + glowWidth);
        // The band needs both outlines. The wider one can fail to project on its own; the glow is
        // then left out and the tiles are still drawn.
        if (inner && outer) {
            batch.AddBand(*inner, *outer, glowColor);
        }
    }
    // Without a running dance there is no pattern to show, though the glow above does not depend
    // on it.
    if (lights->Beats()) {
        const glm::vec4 color = lights->LitColor();
        const float width = (floor->right - floor->left) / static_cast<float>(lights->Columns());
        const float depth = floor->Depth() / static_cast<float>(lights->Rows());
        for (int row = 0; row < lights->Rows(); ++row) {
            for (int column = 0; column < lights->Columns(); ++column) {
                if (!lights->IsLit(column, row)) {
                    continue;
                }
                // With a floor starting at x 0, tiles 1 unit wide and an inset of 0.12, column 2
                // is lit from 2.12 to 2.88. The inset must stay below 0.5, or the two edges would
                // cross.
                const float left = floor->left + (static_cast<float>(column) + inset) * width;
                const float right = floor->left + (static_cast<float>(column + 1) - inset) * width;
                // Rows count from the back edge toward the front, so row 0 is the one nearest the
                // wall.
                const float back = floor->back + (static_cast<float>(row) + inset) * depth;
                const float front = floor->back + (static_cast<float>(row + 1) - inset) * depth;
                if (const auto tile = GroundQuad(view, left, right, back, front)) {
                    batch.AddConvexPolygon(*tile, color);
                }
            }
        }
    }
    batch.Flush(painter);
}

void FloorLights::Describe(engine::Fields& fields) {
    WorldDrawable::Describe(fields);
    fields.Add("show", show);
    fields.Add("glowWidth", glowWidth);
    fields.Add("glowColor", glowColor);
    fields.Add("inset", inset);
}

}  // namespace Game
