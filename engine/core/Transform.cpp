// World pose derived from the local pose and the parent chain.
#include "engine/core/Transform.h"

#include <glm/mat3x3.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

// Only the local pose is stored; world values are recomputed from the ancestors on every call, so
// nothing needs refreshing when a parent moves or changes. PosedParent shortens that walk by
// passing over ancestors that contribute nothing. Getters apply the ancestors to the local value,
// and the world setters apply the inverse of the nearest posed ancestor's world pose.
Transform* Transform::GetParent() const {
    SceneObject* parent = owner.GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

// Derived from the quaternion, so the angles can differ from those set while describing the same
// rotation.
glm::vec3 Transform::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

// The comparison is exact; a nearly identity pose merely stays in the chain.
bool Transform::IsIdentity() const {
    return localPosition == glm::vec3(0.0f) && localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
           localScale == glm::vec3(1.0f);
}

const Transform* Transform::PosedParent() const {
    const Transform* parent = GetParent();
    while (parent && parent->IsIdentity()) {
        parent = parent->GetParent();
    }
    return parent;
}

glm::mat4 Transform::LocalMatrix() const {
    // Built column by column: three full matrix products per level would dominate placing
    // objects, which pools do on every request.
    const glm::mat3 rotation = glm::mat3_cast(localRotation);
    return glm::mat4(glm::vec4(rotation[0] * localScale.x, 0.0f),
                     glm::vec4(rotation[1] * localScale.y, 0.0f),
                     glm::vec4(rotation[2] * localScale.z, 0.0f), glm::vec4(localPosition, 1.0f));
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 world = LocalMatrix();
    for (const Transform* parent = PosedParent(); parent; parent = parent->PosedParent()) {
        // Parents multiply from the left, so the nearest one acts first.
        world = parent->LocalMatrix() * world;
    }
    return world;
}

glm::vec3 Transform::Position() const {
    const Transform* parent = PosedParent();
    return parent ? glm::vec3(parent->LocalToWorldMatrix() * glm::vec4(localPosition, 1.0f))
                  : localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = PosedParent();
    if (!parent) {
        localPosition = position;
        return;
    }
    // The world matrix is affine: inverting its 3x3 part is enough, and far cheaper.
    const glm::mat4 parentWorld = parent->LocalToWorldMatrix();
    // With an unrotated parent at x = 10 and scale 2, a target of x = 14 gives a local x of (14 -
    // 10) / 2 = 2.
    localPosition = glm::inverse(glm::mat3(parentWorld)) * (position - glm::vec3(parentWorld[3]));
}

glm::quat Transform::Rotation() const {
    glm::quat world = localRotation;
    for (const Transform* parent = PosedParent(); parent; parent = parent->PosedParent()) {
        world = parent->localRotation * world;
    }
    return world;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = PosedParent();
    // World is parent times local, so the inverse has to stand on the left.
    localRotation = parent ? glm::inverse(parent->Rotation()) * rotation : rotation;
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = PosedParent();
    return parent ? parent->LossyScale() * localScale : localScale;
}

}  // namespace engine
