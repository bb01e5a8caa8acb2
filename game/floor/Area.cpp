// Numbering an area's points in hierarchy order, and finding the first free one.
#include "game/floor/Area.h"

#include <vector>

#include "engine/base/Tracked.h"
#include "engine/core/SceneObject.h"
#include "game/floor/DancerPoint.h"

namespace Game {

void Area::Initialize(int, DancerPlacer& placer) {
    std::vector<DancerPoint*> points;
    GetObject().GetComponentsInChildren(points);
    dancerPoses.assign(points.begin(), points.end());
    firstFree = 0;
    firstFreeExact = false;
    // A pass of its own: each point knows its area, and the list is complete, before the first
    // point is rebuilt.
    for (DancerPoint* point : points) {
        point->area = this;
    }
    indx = 0;
    for (DancerPoint* point : points) {
        // The number given here is the point's index in `dancerPoses`, which PointTaken and
        // PointFreed rely on.
        point->Initialize(indx, placer);
        ++indx;
    }
}

void Area::SetActive(bool val) {
    GetObject().SetActive(val);
}

DancerPoint* Area::GetEmptyDancerPoint() const {
    if (checkedAt != engine::Tracked::Invalidations()) {
        checkedAt = engine::Tracked::Invalidations();
        firstFree = 0;
        firstFreeExact = false;
    }
    if (!firstFreeExact) {
        while (firstFree < dancerPoses.size() && !IsFree(firstFree)) {
            ++firstFree;
        }
        firstFreeExact = true;
    }
    return firstFree < dancerPoses.size() ? dancerPoses[firstFree].Get() : nullptr;
}

bool Area::IsFree(std::size_t index) const {
    const DancerPoint* point = dancerPoses[index].Get();
    // A destroyed point counts as taken, so the search steps over it.
    return point && point->AssignedDancer() == nullptr;
}

void Area::PointTaken(int pointID) {
    if (static_cast<std::size_t>(pointID) == firstFree) {
        firstFreeExact = false;
    }
}

// With the first free point at 3, freeing 1 moves it back to 1 without a search; freeing 5 changes
// nothing, as 3 still comes first.
void Area::PointFreed(int pointID) {
    const auto index = static_cast<std::size_t>(pointID);
    if (index < firstFree && index < dancerPoses.size()) {
        firstFree = index;
        firstFreeExact = IsFree(index);
    }
}

}  // namespace Game
