// The stage of one area level: its dancer points in hierarchy order, and which of
// them is the first free one, kept up to date as dancers come and go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class DancerPlacer;
class DancerPoint;

class Area : public engine::Component {
  public:
    /// Collects the points of the area's active objects and numbers them 0, 1, ... in
    /// hierarchy order, each rebuilt from the store through `placer`; `areaLevel` is not used.
    void Initialize(int areaLevel, DancerPlacer& placer);
    void SetActive(bool val);
    /// The first point without a dancer, or null when every point is taken.
    DancerPoint* GetEmptyDancerPoint() const;

    const std::vector<engine::Ref<DancerPoint>>& DancerPoses() const { return dancerPoses; }

  private:
    friend class DancerPoint;

    /// A point of this area was taken by a dancer, or left by one.
    void PointTaken(int pointID);
    void PointFreed(int pointID);
    bool IsFree(std::size_t index) const;

    std::vector<engine::Ref<DancerPoint>> dancerPoses;
    int indx = 0;
    // The first free point is looked for again only from where it may have moved: a point
    // taken there moves it on, a point freed before it moves it back, and a destroyed
    // dancer or point (seen in engine::Tracked::Invalidations()) sends it back to the start.
    /// Every point before it is taken; it is the first free one when `firstFreeExact`.
    mutable std::size_t firstFree = 0;
    mutable bool firstFreeExact = false;
    mutable std::uint64_t checkedAt = 0;
};

}  // namespace Game
