// VXMathf: a clamped remap from one range to another, a nearest-component search and a
// critically damped smoothing step.
#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "framework/core/NullReferenceError.h"

namespace VX::Utility {

class VXMathf {
  public:
    /// Maps `currentValue` from [x1, y1] onto [x2, y2], clamped to the ends of the target
    /// range. Either range may run downwards; a source range of zero width maps to x2.
    static float Remap(float currentValue, float x1, float y1, float x2, float y2);

    /// One step of critically damped smoothing from `current` toward `target` over `deltaTime`
    /// seconds, `smoothTime` (at least 0.0001 s) being roughly the time to arrive; `velocity`
    /// carries the motion from step to step. A step that would pass the target lands on it
    /// and stops.
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target,
                                glm::vec3& velocity, float smoothTime, float deltaTime);

    /// The element whose scene object's world position is nearest `position`; on equal
    /// distances the earlier element wins. Throws std::invalid_argument for an empty list and
    /// VX::NullReferenceError for a null element.
    template <std::derived_from<engine::Component> T>
    static T* FindClosest(const glm::vec3& position, const std::vector<T*>& objects) {
        if (objects.empty()) {
            throw std::invalid_argument("FindClosest<" + engine::TypeName<T>() +
                                        ">: the list is empty");
        }
        T* closest = nullptr;
        float closestDistance = 0;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i] == nullptr) {
                throw NullReferenceError("FindClosest<" + engine::TypeName<T>() + ">: element " +
                                         std::to_string(i) + " is null");
            }
            // The distance itself, not its square: two squares may differ where the distances
            // round to the same float, and equal distances must keep the earlier element.
            const float distance = glm::distance(position, objects[i]->GetTransform().Position());
            if (closest == nullptr || distance < closestDistance) {
                closest = objects[i];
                closestDistance = distance;
            }
        }
        return closest;
    }
};

}  // namespace VX::Utility
