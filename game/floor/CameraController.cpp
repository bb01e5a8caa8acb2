// One viewpoint per area level; the camera system follows whichever is active.
#include "game/floor/CameraController.h"

#include "engine/data/Fields.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "game/floor/AreaController.h"

using VX::Managers::Events::EventTypes;

void CameraController::Initialize() {
    VX::Managers::MainManager::Instance(GetEngine())
        .EventManager()
        .Listen<EventTypes::OnAreaUpgraded>(this, &CameraController::onAreaUpgraded, true);
    // The event reports only later upgrades, so the starting viewpoint is set by hand. The area
    // line is not loaded here: the level used is the one it already holds.
    onAreaUpgraded();
}

void CameraController::setCam(int indx) {
    // Empty entries are passed over here, but the chosen one must exist. All are switched off
    // first, so an index outside the list throws with no viewpoint active.
    for (const engine::Ref<engine::SceneObject>& viewpoint : vCams) {
        if (viewpoint) {
            viewpoint->SetActive(false);
        }
    }
    VX::Required(vCams.at(static_cast<std::size_t>(indx)), *this, "vCams entry").SetActive(true);
}

void CameraController::onAreaUpgraded() {
    // The same clamp as the dance floor's keeps camera and area on one level; the list needs an
    // entry for each of 0 to 4.
    setCam(Game::AreaController::ClampedAreaLevel(
        VX::Required(areaUpgradeData, *this, "areaUpgradeData").currentLevel));
}

engine::SceneObject* CameraController::ActiveViewpoint() const {
    // Returns the first match in list order, judged by the object's own active flag.
    for (const engine::Ref<engine::SceneObject>& viewpoint : vCams) {
        if (viewpoint && viewpoint->IsActiveSelf()) {
            return viewpoint.Get();
        }
    }
    return nullptr;
}

void CameraController::Describe(engine::Fields& fields) {
    fields.Add("vCams", vCams);
    fields.Add("areaUpgradeData", areaUpgradeData);
}
