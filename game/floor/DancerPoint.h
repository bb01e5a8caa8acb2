// One numbered place of an area where a dancer stands; it remembers in the store
// the level of the dancer on it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class Area;
class Dancer;
class DancerPlacer;
struct DanceDataElement;

class DancerPoint : public engine::Component {
  public:
    /// Place in the area's point order, from 0.
    int PointID = 0;

    /// Numbers the point and rebuilds it from the store: a dancer already on the floor with
    /// this number glides here, else `placer` places a dancer of the stored level.
    void Initialize(int _pointID, DancerPlacer& placer);
    /// A freshly placed dancer takes the point and starts dancing here at `animationDuration`
    /// (normalized time) and `danceSpeed`.
    void AssignDancerToPoint(Dancer& dancer, DanceDataElement& danceData, float animationDuration,
                             int dancerLevel, float danceSpeed);
    /// A dancer already on the floor takes the point and glides to it.
    void JustAssignDancerToPoint(Dancer& dancer);
    void SetDancerPointLevelPref(int lvl) const;
    /// Empties the point and stores 0.
    void ClearDancer();

    /// Null when the point is empty.
    Dancer* AssignedDancer() const;
    /// The level read from the store at set-up.
    int AssignedDancerLevel() const { return assignedDancerLevel; }

    /// "DancerPoint" + the point number.
    static std::string LevelKey(int pointID);

  private:
    friend class Area;

    /// Puts `dancer` (null: none) on the point and tells the area.
    void Hold(Dancer* dancer);

    /// The area that numbered the point.
    engine::Ref<Area> area;
    engine::Ref<Dancer> assignedDancer;
    int assignedDancerLevel = 0;
};

}  // namespace Game
