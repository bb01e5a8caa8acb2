// ChaseCam: a camera that glides after one of its anchors, faces a point, optionally rolls
// with a third object, and shakes for a while after Shake().
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace VX::Utility {

class ChaseCam : public engine::Component {
  public:
    void Shake();
    /// Chooses the anchor to follow; an index that names no anchor keeps the current one.
    void SetCameraMode(int cMode);
    /// Follows four times slower.
    void DisableRotation();
    void EnableRotation();
    /// Sends the current anchor off to the side.
    void Finish();

    int CameraMode() const { return cameraMode; }
    float ShakeDuration() const { return shakeDuration; }

    void OnCreate() override;
    void OnAfterUpdate() override;
    void Describe(engine::Fields& fields) override;

  private:
    /// The current anchor; null when there is none.
    engine::SceneObject* Anchor() const;
    /// The anchor's world position in the space of the camera's local position (its parent's),
    /// so that a shake's captured offset plus it puts the camera back where the shake began.
    glm::vec3 AnchorInParentSpace() const;
    void ShakeStep(float deltaTime);
    void FollowStep(float deltaTime);

    engine::Ref<engine::SceneObject> lookAt;
    std::vector<engine::Ref<engine::SceneObject>> moveTo;
    engine::Ref<engine::SceneObject> rollTo;
    /// Seconds.
    float chaseTime = 0.5f;
    /// Seconds of shaking left.
    float shakeDuration = 0.5f;
    /// Radius of the shake, in world units.
    float shakeAmount = 0.7f;
    /// Shake seconds used per second of game time.
    float decreaseFactor = 1.0f;
    glm::vec3 shakeMoveTo{0.0f};
    glm::vec3 mVelocity{0.0f};
    glm::vec3 mRollVelocity{0.0f};
    int cameraMode = 0;
    float chaseTimeReserve = 0.5f;
};

}  // namespace VX::Utility
