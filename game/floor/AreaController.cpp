// The area of the current area level, swapped through the pools on an upgrade.
#include "game/floor/AreaController.h"

#include <algorithm>
#include <string>

#include "engine/base/EnumNames.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "framework/pool/PoolingManager.h"
#include "game/floor/Area.h"
#include "game/floor/DancerController.h"
#include "game/floor/DancerPoint.h"

namespace Game {

using VX::Managers::Events::EventTypes;
using VX::Managers::Pool::PoolID;

int AreaController::ClampedAreaLevel(int level) {
    const int clamped = std::clamp(level, 0, topAreaLevel);
    if (clamped != level) {
        engine::Log::Warning("area level " + std::to_string(level) + " has no area; using " +
                             std::to_string(clamped));
    }
    return clamped;
}

void AreaController::Initialize() {
    AreaLine().Initialize();
    dancerController = GetEngine().FindFirstActive<DancerController>();
    VX::Managers::MainManager::Instance(GetEngine())
        .EventManager()
        .Listen<EventTypes::OnAreaUpgraded>(this, &AreaController::onAreaUpgraded, true);
    // Read only after the line's own Initialize above, which loads the level.
    areaLevel = ClampedAreaLevel(AreaLine().currentLevel);
    SetActiveArea();
}

void AreaController::onAreaUpgraded() {
    // The level is read again from the upgrade line rather than counted up, so the floor follows
    // the line even if it moved by more than one.
    areaLevel = ClampedAreaLevel(AreaLine().currentLevel);
    SetActiveArea();
}

void AreaController::SetActiveArea() {
    if (Area* previous = activeArea.Get()) {
        previous->SetActive(false);
    }
    // Levels count from 0 and pool names from 1: level 0 takes "Area1", the top level 4 takes
    // "Area5".
    const auto pool = engine::EnumFromName<PoolID>("Area" + std::to_string(areaLevel + 1));
    if (!pool) {
        throw std::out_of_range("no area template for area level " + std::to_string(areaLevel));
    }
    const engine::Transform& parent = VX::Required(areaParent, *this, "areaParent").GetTransform();
    engine::SceneObject* copy = VX::Managers::MainManager::Instance(GetEngine())
                                    .PoolingManager()
                                    .GetGameObjectById(*pool, parent.Position(), parent.Rotation());
    // Set before the area is initialized, so a request for a free point made while the points are
    // being rebuilt already reaches the new area.
    activeArea = copy ? copy->GetComponent<Area>() : nullptr;
    if (!activeArea) {
        throw VX::NullReferenceError("pool " + std::string(engine::EnumName(*pool)) +
                                     " gave no area");
    }
    // The placer comes from the dancer controller found in Initialize; without one, Required
    // throws here, with the new area already active but its points not numbered.
    activeArea->Initialize(areaLevel,
                           VX::Required(dancerController, *this, "dancerController").Placer());
}

// Null means either no active area or a full one; the caller cannot tell them apart.
DancerPoint* AreaController::RequestNewDancerPoint() const {
    Area* area = activeArea.Get();
    return area ? area->GetEmptyDancerPoint() : nullptr;
}

void AreaController::RemoveDancer(int pointID) {
    Area* area = activeArea.Get();
    if (area == nullptr) {
        throw VX::NullReferenceError(Description() + ": no active area");
    }
    // A negative `pointID` becomes a huge index in the cast, so `at` throws std::out_of_range for
    // it just as for one past the end.
    area->DancerPoses().at(static_cast<std::size_t>(pointID))->ClearDancer();
}

Area* AreaController::ActiveArea() const {
    return activeArea.Get();
}

// The upgrade data is a plain pointer that may be unset, so each use goes through this check and
// gets a reference or an error naming the field.
VX::GameMechanics::IncrementalIdle::UpgradeItemData& AreaController::AreaLine() const {
    return VX::Required(areaUpgradeData, *this, "areaUpgradeData");
}

void AreaController::Describe(engine::Fields& fields) {
    fields.Add("areaParent", areaParent);
    fields.Add("areaUpgradeData", areaUpgradeData);
}

}  // namespace Game
