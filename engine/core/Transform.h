// The pose of a scene object: local position, rotation and scale relative to its
// parent, with the world pose derived through the parent chain.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetObject() const { return owner; }
    /// The parent's transform, or null for a root.
    Transform* GetParent() const;

    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& position) { localPosition = position; }
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& rotation) { localRotation = rotation; }
    /// Local rotation as Euler angles in degrees (x, y, z).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& scale) { localScale = scale; }

    /// Translation, rotation and scale relative to the parent.
    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::vec3 Position() const;
    /// Moves the object so that its world position becomes `position`.
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    /// The world scale, ignoring rotation's shear.
    glm::vec3 LossyScale() const;

  private:
    bool IsIdentity() const;
    /// The nearest ancestor that moves, turns or scales what is under it; holders at the
    /// origin, the usual case, cost nothing when a world pose is read or set.
    const Transform* PosedParent() const;

    SceneObject& owner;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
};

}  // namespace engine
