// Read from the tiles' world transform, so a floor moved or scaled in the data is followed.
#include "game/floor/FloorExtent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FloorTiles.h"
#include "game/floor/Area.h"
#include "game/floor/AreaController.h"
#include "game/floor/Level.h"

namespace Game {

// Finds the active area's floor tiles and turns their world position and scale into a ground
// rectangle, passing a missing area or floor on as null or an empty optional.
engine::FloorTiles* ActiveFloorTiles(Level& level) {
    Area* area = level.AreaController ? level.AreaController->ActiveArea() : nullptr;
    return area ? area->GetObject().GetComponentInChildren<engine::FloorTiles>() : nullptr;
}

FloorExtent ExtentOf(const engine::FloorTiles& tiles) {
    const engine::Transform& transform = tiles.GetTransform();
    const glm::vec3 middle = transform.Position();
    const glm::vec3 size = transform.LossyScale();
    // Half the size lies on either side of the middle: x 2 with scale 6 gives left -1 and right 5.
    // Rotation is not taken into account.
    return {middle.x - size.x / 2, middle.x + size.x / 2, middle.z - size.z / 2,
            middle.z + size.z / 2};
}

std::optional<FloorExtent> ActiveFloor(Level& level) {
    const engine::FloorTiles* tiles = ActiveFloorTiles(level);
    if (tiles == nullptr) {
        return std::nullopt;
    }
    return ExtentOf(*tiles);
}

}  // namespace Game
