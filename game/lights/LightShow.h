// The club's lights, kept in step with the dance: the floor's tiles light up in a pattern
// that changes on the beat of the active dance (the dancers' own clock, so the boost speeds it
// up with them), and the back wall's lamps sweep one swing a beat. A pattern never changes
// more than maxChangesPerSecond times a second, the limit for photosensitive players; under
// reduced motion the lights hold one steady pattern and the lamps stand still.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "game/floor/FloorExtent.h"

namespace engine {
class FloorTiles;
}

namespace Game {

class LightShow : public engine::Component {
  public:
    /// Pattern changes a second at most; a beat closer than 1 / this to the last change keeps
    /// the pattern.
    static constexpr double maxChangesPerSecond = 3.0;

    /// Beats of the active dance since it started, on the oldest dancer's clock; none before the
    /// level starts or on an empty floor.
    std::optional<double> Beats() const { return beats; }
    /// Pattern changes so far.
    std::int64_t Step() const { return step; }
    int Pattern() const { return pattern; }
    /// Whether the tile in `column` and `row` of the floor's grid is lit now.
    bool IsLit(int column, int row) const;
    glm::vec4 LitColor() const;
    /// Degrees from straight down of each lamp of the back wall, left to right.
    const std::vector<float>& LampAngles() const { return lampAngles; }
    int Columns() const { return columns; }
    int Rows() const { return rows; }
    bool Boosted() const { return boosted; }
    bool Steady() const;
    /// The floor of the active area, or none.
    std::optional<FloorExtent> Floor() const { return floor; }

    void OnUpdate() override;
    void Describe(engine::Fields& fields) override;

  private:
    void Follow(engine::FloorTiles& tiles);

    int lampCount = 5;
    /// Degrees either way of straight down a lamp swings.
    float lampSwing = 30.0f;
    std::vector<glm::vec4> palette{{0.98f, 0.36f, 0.65f, 0.55f},
                                   {0.25f, 0.8f, 0.95f, 0.55f},
                                   {0.75f, 0.4f, 1.0f, 0.55f},
                                   {1.0f, 0.85f, 0.2f, 0.55f}};

    std::optional<double> beats;
    std::optional<std::int64_t> lastBeat;
    std::optional<double> lastChange;
    std::int64_t step = 0;
    int pattern = 0;
    int columns = 0;
    int rows = 0;
    bool boosted = false;
    std::optional<FloorExtent> floor;
    std::vector<float> lampAngles;
};

}  // namespace Game
