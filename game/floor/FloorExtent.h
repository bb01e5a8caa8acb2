// Where the active area's floor lies on the ground, for what stands or shines around it.
#pragma once

#include <optional>

class Level;

namespace engine {
class FloorTiles;
}

namespace Game {

/// The floor's sides along X and its back (far from the camera) and front edges along Z.
struct FloorExtent {
    float left = 0;
    float right = 0;
    float back = 0;
    float front = 0;

    float Depth() const { return front - back; }
    float MiddleX() const { return (left + right) / 2; }
    float MiddleZ() const { return (back + front) / 2; }
};

/// The tiles of the level's active area, or null when it has no area or the area no floor.
engine::FloorTiles* ActiveFloorTiles(Level& level);
/// The tiles cover the unit square of their object's XZ plane around its origin.
FloorExtent ExtentOf(const engine::FloorTiles& tiles);
/// Both at once; none when there is no floor.
std::optional<FloorExtent> ActiveFloor(Level& level);

}  // namespace Game
