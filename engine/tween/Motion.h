// The shapes of the punch, shake and jump tweens: offsets from where the motion started, as
// functions of its progress in [0, 1]. Each comes back exactly to its start at progress 1.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

class Random;

/// A push along `punch` that swings back and forth around the start, dying away.
struct PunchMotion {
    glm::vec3 punch;
    /// Swings over the whole motion; values below 1 count as 1.
    int vibrato;
    /// 0 ... 1: how far each swing goes back past the start, as a share of the forward swing.
    float elasticity;

    glm::vec3 Offset(float t) const;
};

/// Hops along the way from start to end; Height is added to the straight path.
struct JumpMotion {
    /// World units above the straight path at the top of each hop.
    float power;
    int jumps;

    /// Zero at the start, between hops and at the end.
    float Height(float t) const;
};

/// A jitter through turning points drawn at random while it runs: the way is cut into
/// `vibrato` stretches (1 ... 32767), and each turning point heads back roughly the way the last
/// one came, turned by up to `randomness` degrees.
class ShakeMotion {
  public:
    /// `strength`: the largest offset along each axis (axes at 0 stay still); `snapping`
    /// rounds the offsets to whole units; `fadeOut` shrinks the turning points towards the end.
    ShakeMotion(const glm::vec3& strength, int vibrato, float randomness, bool snapping,
                bool fadeOut);

    /// Entering a new stretch draws its far turning point from `random`, so the draws follow
    /// the order in which progress is reached.
    glm::vec3 Offset(float t, Random& random);
    /// Keeps drawing as it would, but every offset is zero: the shake's time and its draws
    /// stay, its motion goes.
    void HoldStill() { still = true; }

  private:
    glm::vec3 TurningPoint(int index, Random& random);
    /// A unit direction across `along` (a unit direction along the moving axes) that keeps to
    /// the moving axes; zero when only one axis moves.
    glm::vec3 Across(const glm::vec3& along, Random& random) const;
    glm::vec3 RandomDirection(Random& random) const;

    /// 1 along the axes that move, 0 along the others.
    glm::vec3 Mask() const;

    glm::vec3 strength;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    /// The unit direction of the last turning point drawn; zero before the first.
    glm::vec3 direction{0.0f};
    /// Short integers keep a shake inside a tween's record; vibrato is capped at 32767.
    std::int16_t stretches;
    /// The stretch `from` and `to` belong to; -1 before the first.
    std::int16_t stretch = -1;
    float randomness;
    bool snapping;
    bool fadeOut;
    bool still = false;
};

}  // namespace engine
