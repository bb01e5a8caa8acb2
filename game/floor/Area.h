// The stage of one area level: its dancer points in hierarchy order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class DancerPoint;

class Area : public engine::Component {
  public:
    /// Collects the points of the area's active objects and numbers them 0, 1, ... in
    /// hierarchy order; the argument is not used.
    void Initialize(int areaLevel);
    void SetActive(bool val);
    /// The first point without a dancer, or null when every point is taken.
    DancerPoint* GetEmptyDancerPoint() const;

    const std::vector<engine::Ref<DancerPoint>>& DancerPoses() const { return dancerPoses; }

  private:
    std::vector<engine::Ref<DancerPoint>> dancerPoses;
    int indx = 0;
};

}  // namespace Game
