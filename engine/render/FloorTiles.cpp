// Each tile is projected corner by corner, so the grid lies in perspective; the whole
// floor is one batch of triangles.
#include "engine/render/FloorTiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/TriangleBatch.h"
#include "engine/render/WorldView.h"
#include "engine/time/Clock.h"

namespace engine {
void FloorTiles::Draw(Painter& painter, const WorldView& view) {
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    TriangleBatch& batch = painter.Scratch();
    // Local (u, v) on the unit square, from -0.5 to 0.5 along X and Z.
    const auto quad = [&](float u0, float v0, float u1, float v1, const glm::vec4& paint) {
        const glm::vec2 corners[] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        glm::vec2 screen[4];
        for (int i = 0; i < 4; ++i) {
            const std::optional<glm::vec2> point = view.ToScreen(
                glm::vec3(toWorld * glm::vec4(corners[i].x, 0.0f, corners[i].y, 1.0f)));
            // One corner without a screen point drops the whole quad, since nothing here cuts a
            // polygon. The check comes before AddConvexPolygon, so a dropped quad leaves no part
            // of itself in the batch.
            if (!point) {
                return false;
            }
            screen[i] = *point;
        }
        batch.AddConvexPolygon(screen, paint);
        return true;
    };
    // The whole square goes in first in the gap colour, and the tiles added after it cover all but
    // the gaps. When even this quad cannot be projected, no tile is tried and nothing is flushed.
    if (!quad(-0.5f, -0.5f, 0.5f, 0.5f, gapColor)) {
        return;
    }
    // Both counts must be at least 1 here, which is what the check in Describe demands.
    const float width = 1.0f / static_cast<float>(columns);
    const float depth = 1.0f / static_cast<float>(rows);
    // Half the gap is taken from each side of a tile: 0.08 gives an inset of 0.04, so neighbours
    // end up 0.08 of a tile apart. The upper clamp leaves a tile at least a tenth of its width.
    const float inset = std::clamp(gap, 0.0f, 0.9f) * 0.5f;
    const float time = static_cast<float>(GetServices().clock.GameTime());
    // A pulse time of zero or less freezes the pattern at its starting phase instead of dividing
    // by it.
    const float wave = pulseSeconds > 0.0f ? time / pulseSeconds : 0.0f;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const glm::vec4& base = (row + column) % 2 == 0 ? color : otherColor;
            // Diagonal waves: neighbouring tiles light up one after another.
            const float along =
                static_cast<float>(row + column) / static_cast<float>(rows + columns);
            // Runs from 0 to 1. On an 8 by 8 floor the tile at row 4, column 4 has `along` = 8 /
            // 16 = 0.5, a full turn behind the first corner, so both are equally bright.
            const float crest =
                0.5f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * (wave - 2.0f * along));
            // Squaring the crest keeps the bright part narrow: with pulseAmount 0.3 a tile goes
            // 0.3 of the way to white at the peak, but only 0.075 at half height. Alpha stays that
            // of the base colour.
            const glm::vec4 paint(
                glm::mix(glm::vec3(base), glm::vec3(1.0f), pulseAmount * crest * crest), base.a);
            // With 8 columns and an inset of 0.04, column 0 spans -0.495 to -0.38.
            const float u0 = -0.5f + (static_cast<float>(column) + inset) * width;
            const float v0 = -0.5f + (static_cast<float>(row) + inset) * depth;
            const float u1 = -0.5f + (static_cast<float>(column + 1) - inset) * width;
            const float v1 = -0.5f + (static_cast<float>(row + 1) - inset) * depth;
            // The result is ignored on purpose: a tile that cannot be projected is left out and
            // the others are still drawn.
            quad(u0, v0, u1, v1, paint);
        }
    }
    batch.Flush(painter);
}

void FloorTiles::Describe(Fields& fields) {
    WorldDrawable::Describe(fields);
    fields.Add("columns", columns);
    fields.Add("rows", rows);
    fields.Add("color", color);
    fields.Add("otherColor", otherColor);
    fields.Add("gapColor", gapColor);
    fields.Add("gap", gap);
    fields.Add("pulseSeconds", pulseSeconds);
    fields.Add("pulseAmount", pulseAmount);
    // Draw divides by both counts, and their product sets the size of its batch: 32 by 32 makes
    // 1024 tiles plus the quad beneath them.
    fields.Validate([this] {
        if (columns < 1 || columns > maxTiles || rows < 1 || rows > maxTiles) {
            throw std::invalid_argument("columns and rows must be 1 ... " +
                                        std::to_string(maxTiles));
        }
    });
}

}  // namespace engine
