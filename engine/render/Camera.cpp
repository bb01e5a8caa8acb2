// The projection reads the screen size at every call, so it follows a resize at once.
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

/// Keeps the perspective division finite for points in the camera's plane.
constexpr float minDepth = 1e-6f;

}  // namespace

Camera* Camera::Main(Engine& engine) {
    Camera* found = nullptr;
    engine.VisitLoaded(false, [&found](SceneObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* camera = dynamic_cast<Camera*>(&object.GetComponentAt(i));
            if (camera && camera->IsEnabled() && camera->isMain) {
                found = camera;
                return false;
            }
        }
        return true;
    });
    return found;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& transform = GetTransform();
    const glm::vec3 view = glm::inverse(transform.Rotation()) * (world - transform.Position());
    const float depth = -view.z;
    const float divisor = std::abs(depth) < minDepth ? minDepth : depth;
    const glm::vec2 screen = GetEngine().Ui().GetScreen().Size();
    const float focal = 1.0f / std::tan(glm::radians(fieldOfView) * 0.5f);
    const float aspect = screen.x / screen.y;
    const float ndcX = view.x * focal / aspect / divisor;
    const float ndcY = view.y * focal / divisor;
    return {(ndcX + 1.0f) * 0.5f * screen.x, (ndcY + 1.0f) * 0.5f * screen.y, depth};
}

void Camera::Describe(Fields& fields) {
    fields.Add("fieldOfView", fieldOfView);
    fields.Add("nearClip", nearClip);
    fields.Add("farClip", farClip);
    fields.Add("isMain", isMain);
}

}  // namespace engine
