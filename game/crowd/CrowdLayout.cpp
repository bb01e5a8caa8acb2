// A place behind the reference floor keeps its distance behind the back edge and its share of
// the row's width; a place beside it keeps its distance from the side and its share of the way
// along the side's back part.
#include "game/crowd/CrowdLayout.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "game/crowd/CrowdPlace.h"
#include "game/floor/Level.h"

namespace Game {

void CrowdLayout::Initialize() {
    std::vector<Spectator*> found;
    GetObject().GetComponentsInChildren(found, true);
    places.clear();
    authored.clear();
    for (Spectator* place : found) {
        places.emplace_back(&place->GetObject());
        authored.push_back(place->GetTransform().Position());
    }
    VX::Managers::MainManager::Instance(GetEngine())
        .EventManager()
        .Listen<VX::Managers::Events::EventTypes::OnAreaUpgraded>(
            this, &CrowdLayout::onAreaUpgraded, true);
    LayOut();
}

void CrowdLayout::onAreaUpgraded() {
    LayOut();
}

glm::vec3 CrowdLayout::PlaceAround(const glm::vec3& place, const FloorExtent& floor) const {
    const float middleX = floor.MiddleX();
    const float halfWidth = (floor.right - floor.left) / 2;
    if (place.z < referenceBack) {
        return {middleX + place.x * (halfWidth + rowOverhang) / referenceRowHalfWidth, place.y,
                floor.back + (place.z - referenceBack)};
    }
    const float share = (place.z - referenceBack) / (referenceFront - referenceBack);
    const float outside = std::abs(place.x) - referenceHalfWidth;
    const float side = place.x < 0 ? -1.0f : 1.0f;
    return {middleX + side * (halfWidth + outside), place.y,
            floor.back + share * sideShare * floor.Depth()};
}

void CrowdLayout::LayOut() {
    const std::optional<FloorExtent> found = ActiveFloor(Level::Active(GetEngine()));
    if (!found) {
        return;
    }
    const FloorExtent& floor = *found;
    const glm::vec3 middle{floor.MiddleX(), 0.0f, floor.MiddleZ()};
    for (std::size_t i = 0; i < places.size(); ++i) {
        engine::SceneObject* place = places[i].Get();
        if (place == nullptr) {
            continue;
        }
        const glm::vec3 spot = PlaceAround(authored[i], floor);
        engine::Transform& transform = place->GetTransform();
        transform.SetPosition(spot);
        // Facing the middle of the floor: a place looks along its local +Z.
        const float yaw = glm::degrees(std::atan2(middle.x - spot.x, middle.z - spot.z));
        transform.SetLocalEulerAngles({0.0f, yaw, 0.0f});
    }
}

void CrowdLayout::Describe(engine::Fields& fields) {
    fields.Add("referenceBack", referenceBack);
    fields.Add("referenceFront", referenceFront);
    fields.Add("referenceHalfWidth", referenceHalfWidth);
    fields.Add("referenceRowHalfWidth", referenceRowHalfWidth);
    fields.Add("rowOverhang", rowOverhang);
    fields.Add("sideShare", sideShare);
}

}  // namespace Game
