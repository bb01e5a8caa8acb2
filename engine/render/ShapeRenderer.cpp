// Flat shapes are projected corner by corner, so they lie in perspective on the floor;
// billboards and balls are sized at their centre's depth.
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/TriangleBatch.h"
#include "engine/render/WorldView.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

/// A soft edge hides the outline's corners: half the segments do.
int Segments(float radius, bool soft) {
    const int segments = TriangleBatch::SegmentsFor(radius);
    // The floor of eight keeps a small glow round: 40 segments become 20, but 12 become 8 rather
    // than 6.
    return soft ? std::max(8, segments / 2) : segments;
}

// Red, green and blue stay as they are, so a fade towards this colour changes only the opacity and
// does not darken on the way.
glm::vec4 Transparent(glm::vec4 color) {
    color.a = 0.0f;
    return color;
}

}  // namespace

glm::vec4 ShapeRenderer::CurrentColor() const {
    return material ? material->GetColor(colorName) : color;
}

void ShapeRenderer::Draw(Painter& painter, const WorldView& view) {
    const Transform& transform = GetTransform();
    glm::vec4 paint = CurrentColor();
    if (pulseAmount > 0.0f && pulseSeconds > 0.0f) {
        // Whole cycles come off before the narrowing to float, so the phase stays fine however
        // many have passed.
        const double cycles = GetServices().clock.GameTime() / pulseSeconds;
        const auto turn = static_cast<float>(cycles - std::floor(cycles));
        // The factor is 1 at the start of a cycle and lowest halfway through: with a pulseAmount
        // of 0.4 it is 0.8 at a quarter turn, 0.6 at a half, then climbs back to 1.
        paint.a *=
            1.0f - pulseAmount * (0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * turn));
    }
    const glm::vec4 rim = soft ? Transparent(paint) : paint;
    // Each early return below comes before anything is added to the batch, so an abandoned shape
    // leaves no triangles behind in it.
    TriangleBatch& batch = painter.Scratch();
    switch (shape) {
        case ShapeKind::FlatRect: {
            const glm::mat4 toWorld = transform.LocalToWorldMatrix();
            const glm::vec2 corners[] = {
                {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            glm::vec2 screen[4];
            for (int i = 0; i < 4; ++i) {
                const std::optional<glm::vec2> point = view.ToScreen(
                    glm::vec3(toWorld * glm::vec4(corners[i].x, 0.0f, corners[i].y, 1.0f)));
                // One corner without a screen point drops the whole rectangle; it is not clipped.
                if (!point) {
                    return;
                }
                screen[i] = *point;
            }
            batch.AddConvexPolygon(screen, paint);
            break;
        }
        case ShapeKind::FlatDisc: {
            const glm::vec3 scale = transform.LossyScale();
            // This size only chooses the number of segments; the outline itself comes from
            // projecting the circle.
            const float pixels =
                view.PixelsPerUnit(transform.Position()) * std::max(scale.x, scale.z);
            const std::optional<glm::vec2> center = view.ToScreen(transform.Position());
            // The array is fixed, so the count from Segments must not exceed maxSegments.
            glm::vec2 outline[TriangleBatch::maxSegments];
            const std::span<glm::vec2> points =
                std::span(outline).first(static_cast<std::size_t>(Segments(pixels, soft)));
            if (!center || !view.ProjectFlatCircle(transform.LocalToWorldMatrix(), 1.0f, points)) {
                return;
            }
            batch.AddFan(*center, points, paint, rim);
            break;
        }
        case ShapeKind::Billboard: {
            const glm::vec3 position = transform.Position();
            const glm::vec3 scale = transform.LossyScale();
            // The height runs along world Y however the object is turned.
            const glm::vec3 halfUp(0.0f, scale.y * 0.5f, 0.0f);
            const std::optional<glm::vec2> bottom = view.ToScreen(position - halfUp);
            const std::optional<glm::vec2> top = view.ToScreen(position + halfUp);
            if (!bottom || !top) {
                return;
            }
            // The width is taken at the centre's depth: a scale of 2 at 50 pixels per unit gives
            // 50 pixels to each side.
            const glm::vec2 side(scale.x * 0.5f * view.PixelsPerUnit(position), 0.0f);
            const glm::vec2 quad[] = {*bottom - side, *bottom + side, *top + side, *top - side};
            batch.AddConvexPolygon(quad, paint);
            break;
        }
        case ShapeKind::Ball: {
            const glm::vec3 scale = transform.LossyScale();
            // The scale is the radius, not the diameter: 1.5 at 40 pixels per unit gives 60
            // pixels.
            const float radius =
                view.PixelsPerUnit(transform.Position()) * std::max({scale.x, scale.y, scale.z});
            const std::optional<glm::vec2> center = view.ToScreen(transform.Position());
            if (!center || radius <= 0.0f) {
                return;
            }
            if (soft) {
                painter.FillGlow(*center, radius, paint, Segments(radius, soft));
            } else {
                painter.FillEllipse(*center, glm::vec2(radius), paint, Segments(radius, soft));
            }
            // The painter has filled the ball directly, so there is no batch to flush.
            return;
        }
    }
    batch.Flush(painter);
}

void ShapeRenderer::Describe(Fields& fields) {
    WorldDrawable::Describe(fields);
    fields.Add("shape", shape);
    // The stored colour, without the material's or the pulse's effect.
    fields.Add("color", color);
    fields.Add("material", material);
    fields.Add("colorName", colorName);
    fields.Add("soft", soft);
    fields.Add("pulseAmount", pulseAmount);
    fields.Add("pulseSeconds", pulseSeconds);
}

}  // namespace engine
