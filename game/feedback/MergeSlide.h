// How a merge looks: the three dancers slide together onto the merge point, then the
// new one pops in, its level announced the first time it is ever reached. Only what is
// drawn changes: the merge itself is over before the slide starts.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace Game {

class Dancer;
struct MergeData;

class MergeSlide : public engine::Component {
  public:
    /// Seconds of game time the three take to meet, and then the new one to grow to its size.
    static constexpr float slideSeconds = 0.3f;
    static constexpr float popSeconds = 0.25f;
    /// The highest dancer level ever seen on this save.
    static constexpr const char* highestLevelKey = "HighestDancerLevel";

    /// The slide of a merge that has just happened: `merge`'s dancers are off the floor,
    /// `result` stands on the merge point. Nothing when the scene holds no MergeSlide.
    static void Show(engine::Engine& engine, const MergeData& merge, Dancer& result);

    void Play(const MergeData& merge, Dancer& result);

    /// Slides still on their way.
    int Running() const { return running; }

    void OnDisable() override;

  private:
    void MakeGhost(const Dancer& merged, const glm::vec3& target);
    /// True the first time the save sees `level`, which is stored then.
    bool FirstTimeAt(int level, const Dancer& result);

    std::vector<engine::Tween> tweens;
    engine::Tween popTween;
    int running = 0;
};

}  // namespace Game
