// The projection reads the screen size at every call, so it follows a resize at once;
// the world view holds the projection itself.
#include "engine/render/Camera.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"
#include "engine/data/Fields.h"
#include "engine/render/WorldView.h"
#include "engine/ui/UserInterface.h"

namespace engine {
namespace {

/// The cameras between OnEnable and OnDisable, of every engine. Effects ask for the main camera
/// many times a frame, and there are only a few cameras to look through.
std::vector<Ref<Camera>>& LiveCameras() {
    static std::vector<Ref<Camera>> live;
    return live;
}

}  // namespace

Camera* Camera::Main(Services& services) {
    Camera* only = nullptr;
    int mainCount = 0;
    for (const Ref<Camera>& live : LiveCameras()) {
        Camera* camera = live.Get();
        if (camera && camera->isMain && &camera->GetServices() == &services) {
            only = camera;
            ++mainCount;
        }
    }
    if (mainCount <= 1) {
        return only;
    }
    // Several marked main: the first in scene and hierarchy order wins.
    Camera* found = nullptr;
    services.scenes.VisitLoaded(false, [&found](SceneObject& object) {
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

void Camera::OnEnable() {
    LiveCameras().emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(LiveCameras(), Ref<Camera>(this));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldView(*this, GetServices().ui.GetScreen().Size()).Project(world);
}

void Camera::Describe(Fields& fields) {
    fields.Add("fieldOfView", fieldOfView);
    fields.Add("nearClip", nearClip);
    fields.Add("farClip", farClip);
    fields.Add("isMain", isMain);
    fields.Add("backgroundMaterial", backgroundMaterial);
    fields.Add("backgroundColor", backgroundColor);
    fields.Add("depthTextureMode", depthTextureMode);
}

}  // namespace engine
