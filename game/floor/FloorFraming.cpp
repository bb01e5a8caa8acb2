// Two nested bisections: for a distance from the floor, the aim along the floor that puts
// its front edge on the band's bottom; then the nearest distance at which the floor still
// keeps below the band's top and within its share of the width. Both are monotonic, so
// forty halvings place the viewpoint far closer than a pixel.
#include "game/floor/FloorFraming.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldView.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "game/floor/CameraController.h"
#include "game/floor/Level.h"

namespace Game {
namespace {

constexpr int halvings = 40;

}  // namespace

void FloorFraming::Initialize() {
    VX::Managers::MainManager::Instance(GetEngine())
        .EventManager()
        .Listen<VX::Managers::Events::EventTypes::OnAreaUpgraded>(
            this, &FloorFraming::onAreaUpgraded, true);
    Frame();
}

void FloorFraming::onAreaUpgraded() {
    Frame();
}

glm::vec3 FloorFraming::FramingPosition(const FloorExtent& floor, const glm::quat& rotation,
                                        glm::vec2 screenSize, float fieldOfView,
                                        float nearClip) const {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
    const auto viewFrom = [&](float distance, float aim) {
        return engine::WorldView(glm::vec3(floor.MiddleX(), 0.0f, aim) - forward * distance,
                                 rotation, fieldOfView, nearClip, screenSize);
    };
    // The aim that puts the front edge's middle on the band's bottom: aiming farther back
    // lowers the front edge on the screen.
    const auto aimFor = [&](float distance) {
        float near = floor.front + distance;
        float far = floor.back - distance;
        for (int i = 0; i < halvings; ++i) {
            const float aim = (near + far) / 2;
            const glm::vec3 front =
                viewFrom(distance, aim).Project({floor.MiddleX(), 0.0f, floor.front});
            (front.y > bandBottom ? near : far) = aim;
        }
        return (near + far) / 2;
    };
    const auto fits = [&](float distance) {
        const engine::WorldView view = viewFrom(distance, aimFor(distance));
        const glm::vec3 back = view.Project({floor.MiddleX(), 0.0f, floor.back});
        const glm::vec3 left = view.Project({floor.left, 0.0f, floor.front});
        const glm::vec3 right = view.Project({floor.right, 0.0f, floor.front});
        return back.z > nearClip && back.y <= bandTop &&
               right.x - left.x <= widthShare * screenSize.x;
    };
    float close = nearClip;
    float distant = 200.0f;
    for (int i = 0; i < halvings; ++i) {
        const float distance = (close + distant) / 2;
        (fits(distance) ? distant : close) = distance;
    }
    return glm::vec3(floor.MiddleX(), 0.0f, aimFor(distant)) - forward * distant;
}

void FloorFraming::OnUpdate() {
    if (framedFor != glm::vec2(0.0f) && framedFor != GetEngine().Ui().GetScreen().Size()) {
        Frame();
    }
}

void FloorFraming::Frame() {
    Level& level = Level::Active(GetEngine());
    const std::optional<FloorExtent> floor = ActiveFloor(level);
    auto* cameras = GetObject().GetComponent<CameraController>();
    engine::SceneObject* viewpoint = cameras ? cameras->ActiveViewpoint() : nullptr;
    const engine::Camera* camera = engine::Camera::Main(GetEngine());
    if (!floor || viewpoint == nullptr || camera == nullptr) {
        return;
    }
    engine::Transform& pose = viewpoint->GetTransform();
    framedFor = GetEngine().Ui().GetScreen().Size();
    pose.SetPosition(
        FramingPosition(*floor, pose.Rotation(), framedFor, camera->fieldOfView, camera->nearClip));
}

void FloorFraming::Describe(engine::Fields& fields) {
    fields.Add("bandBottom", bandBottom);
    fields.Add("bandTop", bandTop);
    fields.Add("widthShare", widthShare);
}

}  // namespace Game
