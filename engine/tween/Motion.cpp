// Punch swings, jump hops and shake turning points.
#include "engine/tween/Motion.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/base/Random.h"

namespace engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

}  // namespace

glm::vec3 PunchMotion::Offset(float t) const {
    const float swings = static_cast<float>(std::max(vibrato, 1));
    float swing = std::sin(pi * swings * t);
    if (swing < 0.0f) {
        swing *= elasticity;
    }
    // The linear fade reaches zero exactly at the end, whatever the swing is doing then.
    return punch * (swing * (1.0f - t));
}

float JumpMotion::Height(float t) const {
    const float hops = t * static_cast<float>(jumps);
    const float within = hops - std::floor(hops);
    return power * 4.0f * within * (1.0f - within);
}

ShakeMotion::ShakeMotion(const glm::vec3& strength, int vibrato, float randomness, bool snapping,
                         bool fadeOut)
    : strength(strength),
      stretches(static_cast<std::int16_t>(std::clamp(vibrato, 1, 32767))),
      randomness(std::clamp(randomness, 0.0f, 180.0f)),
      snapping(snapping),
      fadeOut(fadeOut) {}

glm::vec3 ShakeMotion::Mask() const {
    return glm::vec3(strength.x != 0.0f, strength.y != 0.0f, strength.z != 0.0f);
}

glm::vec3 ShakeMotion::Offset(float t, Random& random) {
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(stretches);
    const int index = std::min(static_cast<int>(scaled), stretches - 1);
    if (index != stretch) {
        from = index == stretch + 1 ? to : TurningPoint(index, random);
        to = TurningPoint(index + 1, random);
        stretch = static_cast<std::int16_t>(index);
    }
    if (still) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 offset = from + (to - from) * (scaled - static_cast<float>(index));
    return snapping ? glm::round(offset) : offset;
}

glm::vec3 ShakeMotion::TurningPoint(int index, Random& random) {
    if (index <= 0 || index >= stretches) {
        return glm::vec3(0.0f);
    }
    glm::vec3 point;
    if (direction == glm::vec3(0.0f)) {
        point = RandomDirection(random);
        direction = point;
    } else {
        const glm::vec3 back = -direction;
        const float angle = random.Range(-randomness, randomness) * pi / 180.0f;
        // With one moving axis there is no way across: the turn only shortens the swing.
        point = back * std::cos(angle) + Across(back, random) * std::sin(angle);
        const float length = glm::length(point);
        direction = length > 1e-6f ? point / length : back;
    }
    const float fade =
        fadeOut ? 1.0f - static_cast<float>(index) / static_cast<float>(stretches) : 1.0f;
    return point * strength * fade;
}

glm::vec3 ShakeMotion::Across(const glm::vec3& along, Random& random) const {
    const glm::vec3 mask = Mask();
    const float moving = mask.x + mask.y + mask.z;
    if (moving < 2.0f) {
        return glm::vec3(0.0f);
    }
    if (moving < 3.0f) {
        // In the plane of the two moving axes, a quarter turn from `along`.
        const glm::vec3 normal = glm::vec3(1.0f) - mask;
        return glm::cross(normal, along);
    }
    // Any direction around `along`, from two fixed ones across it.
    const glm::vec3 reference = std::abs(along.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 first = glm::normalize(glm::cross(along, reference));
    const glm::vec3 second = glm::cross(along, first);
    const float turn = random.Range(0.0f, 2.0f * pi);
    return first * std::cos(turn) + second * std::sin(turn);
}

glm::vec3 ShakeMotion::RandomDirection(Random& random) const {
    const glm::vec3 mask = Mask();
    if (mask == glm::vec3(0.0f)) {
        return glm::vec3(0.0f);
    }
    // Points drawn in the cube and kept inside the ball give directions evenly spread.
    for (;;) {
        const glm::vec3 point = glm::vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                          random.Range(-1.0f, 1.0f)) *
                                mask;
        const float lengthSquared = glm::dot(point, point);
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) {
            return point / std::sqrt(lengthSquared);
        }
    }
}

}  // namespace engine
