// The range remap and the smoothing step.
#include "framework/utility/VXMathf.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace VX::Utility {

// Remap works through a fraction clamped to 0..1, and SmoothDamp keeps no state but the velocity
// its caller passes back in.
float VXMathf::Remap(float currentValue, float x1, float y1, float x2, float y2) {
    // A downward source works because both differences change sign: 8 in [10, 0] gives -2 / -10 =
    // 0.2.
    const float t = x1 == y1 ? 0.0f : std::clamp((currentValue - x1) / (y1 - x1), 0.0f, 1.0f);
    return x2 + (y2 - x2) * t;
}

glm::vec3 VXMathf::SmoothDamp(const glm::vec3& current, const glm::vec3& target,
                              glm::vec3& velocity, float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * deltaTime;
    // The exponential's polynomial fit: no overshoot for any step length.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    const glm::vec3 next = target + (change + temp) * k;
    // Positive when `next` lies beyond the target: from 0 toward 10, a step to 11 gives 10 * 1.
    if (glm::dot(target - current, next - target) > 0.0f) {
        velocity = glm::vec3(0.0f);
        return target;
    }
    return next;
}

}  // namespace VX::Utility
