// Numbering an area's points in hierarchy order.
#include "game/floor/Area.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/floor/DancerPoint.h"

namespace Game {

void Area::Initialize(int) {
    std::vector<DancerPoint*> points;
    GetObject().GetComponentsInChildren(points);
    dancerPoses.assign(points.begin(), points.end());
    indx = 0;
    for (DancerPoint* point : points) {
        point->Initialize(indx);
        ++indx;
    }
}

void Area::SetActive(bool val) {
    GetObject().SetActive(val);
}

DancerPoint* Area::GetEmptyDancerPoint() const {
    for (const engine::Ref<DancerPoint>& point : dancerPoses) {
        if (point && point->AssignedDancer() == nullptr) {
            return point.Get();
        }
    }
    return nullptr;
}

}  // namespace Game
