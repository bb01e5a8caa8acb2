// The same projection as the camera's screen points, with the camera's rotation
// inverted once per frame instead of once per point.
#include "engine/render/WorldView.h"

#include <cmath>
#include <numbers>

#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

/// Keeps the perspective division finite for points in the camera's plane.
constexpr float minDepth = 1e-6f;

}  // namespace

WorldView::WorldView(const Camera& camera, glm::vec2 screenSize)
    : WorldView(camera.GetTransform().Position(), camera.GetTransform().Rotation(),
                camera.fieldOfView, camera.nearClip, screenSize) {}

// Only the screen's height sets the scale, so a wider screen shows more at the sides. At 90
// degrees and 1080 pixels high, focalPixels is 540 / tan(45°) = 540: a point one unit up at depth
// 1 lands on the top edge.
WorldView::WorldView(const glm::vec3& position, const glm::quat& rotation, float fieldOfView,
                     float nearClip, glm::vec2 screenSize)
    : position(position),
      toView(glm::inverse(rotation)),
      screenSize(screenSize),
      focalPixels(0.5f * screenSize.y / std::tan(glm::radians(fieldOfView) * 0.5f)),
      nearClip(nearClip) {}

glm::vec3 WorldView::Project(const glm::vec3& world) const {
    const glm::vec3 view = toView * (world - position);
    // The camera looks along its negative z axis, so the sign is flipped to make depth positive in
    // front.
    const float depth = -view.z;
    // Only depths almost at zero are replaced. Farther behind the camera the divisor stays
    // negative and mirrors x and y through the screen's centre, so callers must check z before
    // using them.
    const float divisor = std::abs(depth) < minDepth ? minDepth : depth;
    return {screenSize.x * 0.5f + view.x * focalPixels / divisor,
            screenSize.y * 0.5f + view.y * focalPixels / divisor, depth};
}

std::optional<glm::vec2> WorldView::ToScreen(const glm::vec3& world) const {
    const glm::vec3 projected = Project(world);
    if (projected.z < nearClip) {
        return std::nullopt;
    }
    return glm::vec2(projected);
}

float WorldView::Depth(const glm::vec3& world) const {
    return -(toView * (world - position)).z;
}

float WorldView::PixelsPerUnit(const glm::vec3& world) const {
    const float depth = Depth(world);
    // With focalPixels 540, a unit at depth 10 spans 54 pixels.
    return depth < nearClip ? 0.0f : focalPixels / depth;
}

bool WorldView::ProjectFlatCircle(const glm::mat4& localToWorld, float radius,
                                  std::span<glm::vec2> out) const {
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Dividing by the full count leaves the last point one step short of the first: four
        // points sit at 0, 90, 180 and 270 degrees. An empty span skips the loop and returns true.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                            static_cast<float>(out.size());
        const glm::vec4 local(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius, 1.0f);
        const std::optional<glm::vec2> screen = ToScreen(glm::vec3(localToWorld * local));
        if (!screen) {
            return false;
        }
        out[i] = *screen;
    }
    return true;
}

}  // namespace engine
