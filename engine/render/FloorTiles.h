// A lit dance floor: the unit square of the object's local XZ plane cut into a grid of
// tiles in two checkered colours, whose light pulses in slow waves across the floor.
#pragma once

#include <glm/vec4.hpp>

#include "engine/render/WorldDrawable.h"

namespace engine {

class FloorTiles : public WorldDrawable {
  public:
    /// Tiles along the local X and Z axes, 1 ... maxTiles each.
    int columns = 8;
    int rows = 8;
    glm::vec4 color{0.4f, 0.1f, 0.6f, 1.0f};
    glm::vec4 otherColor{0.1f, 0.2f, 0.6f, 1.0f};
    /// Shows in the gaps between the tiles and around the edge.
    glm::vec4 gapColor{0.05f, 0.02f, 0.08f, 1.0f};
    /// The width of a gap, as a fraction of a tile.
    float gap = 0.08f;
    /// Seconds of game time for one wave of light to cross the floor.
    float pulseSeconds = 2.0f;
    /// How much brighter the crest of a wave makes a tile, 0 ... 1.
    float pulseAmount = 0.3f;

    static constexpr int maxTiles = 32;

    bool ChangesSlowly() const override { return true; }
    void Draw(Painter& painter, const WorldView& view) override;
    void Describe(Fields& fields) override;
};

}  // namespace engine
