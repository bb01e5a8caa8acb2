// Following and shaking run after the frame's updates, so the camera sees where its anchors
// ended up this frame; both follow game time.
#include "framework/utility/ChaseCam.h"

#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/utility/VXMathf.h"

namespace VX::Utility {
namespace {

constexpr glm::vec3 worldUp{0.0f, 1.0f, 0.0f};
// A local position, so it is measured from the anchor's parent and not from the world origin.
constexpr glm::vec3 finishedAnchor{-6.0f, 0.0f, 0.0f};

// Draws points from the enclosing cube until one lies within the unit sphere. For example, (0.9,
// 0.9, 0) has a squared length of 1.62 and is drawn again.
glm::vec3 RandomInsideUnitSphere(engine::Random& random) {
    while (true) {
        const glm::vec3 point{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                              random.Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

/// Turns `transform` to look at `target` with `up`; a target on the camera or straight along
/// `up` leaves no direction to turn to.
void Face(engine::Transform& transform, const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 direction = target - transform.Position();
    const float length = glm::length(direction);
    const glm::vec3 side = glm::cross(direction, up);
    // A zero cross product means the direction and `up` are parallel, or one of them is zero.
    // Returning here keeps the old rotation and also protects the division by length below.
    if (length <= 0.0f || glm::dot(side, side) <= 1e-12f) {
        return;
    }
    // The `up` that FollowStep smooths between two directions is generally not of unit length, so
    // it is normalized here.
    transform.SetRotation(glm::quatLookAtRH(direction / length, glm::normalize(up)));
}

}  // namespace

// Keeps the configured time, because DisableRotation overwrites chaseTime and EnableRotation has
// to restore it.
void ChaseCam::OnCreate() {
    chaseTimeReserve = chaseTime;
}

void ChaseCam::OnAfterUpdate() {
    const float deltaTime = static_cast<float>(GetEngine().GetClock().DeltaTime());
    // The two steps exclude each other: while a shake lasts, the camera neither glides after its
    // anchor nor turns to its target.
    if (shakeDuration > 0.0f) {
        ShakeStep(deltaTime);
    } else {
        FollowStep(deltaTime);
    }
}

void ChaseCam::ShakeStep(float deltaTime) {
    const glm::vec3 offset = RandomInsideUnitSphere(GetEngine().GetRandom()) * shakeAmount;
    // The position is rebuilt from the captured offset each frame, so random offsets never add up,
    // and a moving anchor carries the shake along with it.
    GetTransform().SetLocalPosition(shakeMoveTo + AnchorInParentSpace() + offset);
    // With a decreaseFactor of 2, a shake of 0.5 lasts 0.25 seconds of game time.
    shakeDuration -= deltaTime * decreaseFactor;
}

void ChaseCam::FollowStep(float deltaTime) {
    engine::Transform& transform = GetTransform();
    if (engine::SceneObject* anchor = Anchor()) {
        transform.SetPosition(VXMathf::SmoothDamp(transform.Position(),
                                                  anchor->GetTransform().Position(), mVelocity,
                                                  chaseTime, deltaTime));
    }
    engine::SceneObject* target = lookAt.Get();
    if (target == nullptr) {
        return;
    }
    glm::vec3 up = worldUp;
    if (engine::SceneObject* roll = rollTo.Get()) {
        // Smoothing starts from the camera's present up direction, so a roll continues from where
        // the last frame left it.
        const glm::vec3 currentUp = transform.Rotation() * worldUp;
        const glm::vec3 rollUp = roll->GetTransform().Rotation() * worldUp;
        up = VXMathf::SmoothDamp(currentUp, rollUp, mRollVelocity, chaseTime, deltaTime);
    }
    // Turning comes after the move, so the direction is taken from this frame's new position.
    Face(transform, target->GetTransform().Position(), up);
}

void ChaseCam::Shake() {
    // Stored relative to the anchor: a camera at local (0, 5, -10) with its anchor at (0, 0, -4)
    // keeps (0, 5, -6).
    shakeMoveTo = GetTransform().LocalPosition() - AnchorInParentSpace();
    shakeDuration = 0.5f;
}

void ChaseCam::SetCameraMode(int cMode) {
    // The negative test comes first, since the cast would turn -1 into a huge index.
    if (cMode >= 0 && static_cast<std::size_t>(cMode) < moveTo.size()) {
        cameraMode = cMode;
    }
}

void ChaseCam::DisableRotation() {
    // Multiplies the reserve and not the current time, so repeated calls stay at four times: 0.5
    // becomes 2.0, never 8.0.
    chaseTime = chaseTimeReserve * 4.0f;
}

void ChaseCam::EnableRotation() {
    chaseTime = chaseTimeReserve;
}

void ChaseCam::Finish() {
    // Only the anchor jumps; the camera then glides after it through FollowStep.
    if (engine::SceneObject* anchor = Anchor()) {
        anchor->GetTransform().SetLocalPosition(finishedAnchor);
    }
}

engine::SceneObject* ChaseCam::Anchor() const {
    // Checked again here because cameraMode is also a data field and can be set without passing
    // through SetCameraMode.
    if (cameraMode < 0 || static_cast<std::size_t>(cameraMode) >= moveTo.size()) {
        return nullptr;
    }
    return moveTo[static_cast<std::size_t>(cameraMode)].Get();
}

glm::vec3 ChaseCam::AnchorInParentSpace() const {
    const engine::SceneObject* anchor = Anchor();
    // With no anchor, Shake and ShakeStep both use zero, so the shake stays around the camera's
    // own local position.
    if (anchor == nullptr) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 world = anchor->GetTransform().Position();
    const engine::Transform* parent = GetTransform().GetParent();
    if (parent == nullptr) {
        return world;
    }
    // The w of 1 makes the parent's translation count as well as its rotation and scale.
    return glm::vec3(glm::inverse(parent->LocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void ChaseCam::Describe(engine::Fields& fields) {
    fields.Add("lookAt", lookAt);
    fields.Add("moveTo", moveTo);
    fields.Add("rollTo", rollTo);
    fields.Add("chaseTime", chaseTime);
    fields.Add("shakeDuration", shakeDuration);
    fields.Add("shakeAmount", shakeAmount);
    fields.Add("decreaseFactor", decreaseFactor);
    fields.Add("cameraMode", cameraMode);
}

}  // namespace VX::Utility
