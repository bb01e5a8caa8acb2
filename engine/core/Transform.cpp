// World pose derived from the local pose and the parent chain.
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::GetParent() const {
    SceneObject* parent = owner.GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::vec3 Transform::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                      glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
    const Transform* parent = GetParent();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

glm::vec3 Transform::Position() const {
    const Transform* parent = GetParent();
    return parent ? glm::vec3(parent->LocalToWorldMatrix() * glm::vec4(localPosition, 1.0f))
                  : localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = GetParent();
    localPosition =
        parent ? glm::vec3(glm::inverse(parent->LocalToWorldMatrix()) * glm::vec4(position, 1.0f))
               : position;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = GetParent();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = GetParent();
    localRotation = parent ? glm::inverse(parent->Rotation()) * rotation : rotation;
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = GetParent();
    return parent ? parent->LossyScale() * localScale : localScale;
}

}  // namespace engine
