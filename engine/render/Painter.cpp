// The shapes a painter may fill its own quicker way, as triangles for painters that
// draw nothing but triangles. They use a batch of their own: the scratch may be
// flushing the very shape being drawn.
#include "engine/render/Painter.h"

#include <cmath>
#include <numbers>

#include "engine/render/TriangleBatch.h"

namespace engine {

Painter::Painter() = default;

Painter::~Painter() = default;

TriangleBatch& Painter::Scratch() {
    if (!scratch) {
        scratch = std::make_unique<TriangleBatch>();
    }
    return *scratch;
}

TriangleBatch& Painter::FanBatch() {
    if (!fanBatch) {
        fanBatch = std::make_unique<TriangleBatch>(TriangleBatch::maxSegments * 3);
    }
    return *fanBatch;
}

void Painter::FillEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& color, int segments) {
    if (radii.x <= 0.0f || radii.y <= 0.0f) {
        return;
    }
    glm::vec2 rim[TriangleBatch::maxSegments];
    TriangleBatch& batch = FanBatch();
    batch.AddFan(center, TriangleBatch::EllipsePoints(center, radii, segments, rim), color, color);
    batch.Flush(*this);
}

void Painter::FillGlow(glm::vec2 center, float radius, const glm::vec4& color, int segments) {
    if (radius <= 0.0f) {
        return;
    }
    glm::vec4 rimColor = color;
    rimColor.a = 0.0f;
    glm::vec2 rim[TriangleBatch::maxSegments];
    TriangleBatch& batch = FanBatch();
    batch.AddFan(center, TriangleBatch::EllipsePoints(center, glm::vec2(radius), segments, rim),
                 color, rimColor);
    batch.Flush(*this);
}

void Painter::FillRoundedRect(const Rect& rect, float radius, const glm::vec4& color) {
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    const glm::vec2 size = rect.size;
    if (radius < 1.0f) {
        FillRect(rect, color);
        return;
    }
    // The middle band from side to side, the bands above and below it between the corners,
    // then a quarter-circle fan in each corner.
    FillRect({{min.x, min.y + radius}, {size.x, size.y - 2.0f * radius}}, color);
    FillRect({{min.x + radius, min.y}, {size.x - 2.0f * radius, radius}}, color);
    FillRect({{min.x + radius, max.y - radius}, {size.x - 2.0f * radius, radius}}, color);
    constexpr int cornerSteps = 6;
    const glm::vec2 centers[] = {{max.x - radius, min.y + radius},
                                 {max.x - radius, max.y - radius},
                                 {min.x + radius, max.y - radius},
                                 {min.x + radius, min.y + radius}};
    PaintVertex fans[4 * cornerSteps * 3];
    int count = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = std::numbers::pi_v<float> * (static_cast<float>(corner) - 1.0f) * 0.5f;
        glm::vec2 previous = centers[corner] + radius * glm::vec2(std::cos(start), std::sin(start));
        for (int step = 1; step <= cornerSteps; ++step) {
            const float angle =
                start + std::numbers::pi_v<float> * 0.5f * static_cast<float>(step) / cornerSteps;
            const glm::vec2 next =
                centers[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle));
            fans[count++] = {centers[corner], color};
            fans[count++] = {previous, color};
            fans[count++] = {next, color};
            previous = next;
        }
    }
    FillTriangles(std::span<const PaintVertex>(fans, count));
}

}  // namespace engine
