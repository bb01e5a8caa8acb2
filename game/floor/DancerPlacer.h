// The one way a dancer comes onto the floor, for a purchase, a merge and a level
// load alike: from its level's pool onto a point, its level stored, in step.
#pragma once

#include <glm/vec3.hpp>

#include "game/floor/DanceSync.h"

namespace Game {

class DancerPoint;
class MergeSearch;
struct DanceDataElement;

class DancerPlacer {
  public:
    /// How a dancer appears. A bought or merged one comes with a puff above its point; one
    /// rebuilt from the store at a level load simply stands there.
    enum class Entrance { Restored, WithPuff };

    /// Where a bought or merged dancer's puff appears, above its point.
    static constexpr glm::vec3 puffOffset{0.0f, 1.215f, 0.0f};

    DancerPlacer(Lineup& dancers, DanceSync& sync, MergeSearch& merges)
        : dancers(dancers), sync(sync), merges(merges) {}

    /// From now on dancers are placed into `dance` (the floor's active dance); null while
    /// the dance list has no entry for it, which makes Place throw NullReferenceError.
    void Perform(DanceDataElement* dance) { performed = dance; }

    /// Takes a dancer of `level` from the pool "Dancer" + level, puts it on `point` at the
    /// floor's moment (DanceSync::StartTime), stores the point's level, adds it to the lineup
    /// and brings every dancer in step; then the entrance.
    Dancer& Place(DancerPoint& point, int level, Entrance entrance);
    /// The dancer that already has point number `pointID`, or null.
    Dancer* FindPointsDancer(int pointID) const;

  private:
    Lineup& dancers;
    DanceSync& sync;
    MergeSearch& merges;
    DanceDataElement* performed = nullptr;
};

}  // namespace Game
