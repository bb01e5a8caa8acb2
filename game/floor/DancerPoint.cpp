// Rebuilding one point from its stored level, and the store key it writes.
#include "game/floor/DancerPoint.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "game/floor/Area.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerPlacer.h"

namespace Game {

// Ties a numbered place to its dancer and its stored level. Initialize reads the level and either
// leaves the point empty, takes over a dancer already on the floor, or asks the placer for one;
// the placer then calls back into AssignDancerToPoint and SetDancerPointLevelPref. Changes of
// occupant go through Hold, which keeps the area informed.
void DancerPoint::Initialize(int _pointID, DancerPlacer& placer) {
    // Set before Hold, which reports this number to the area.
    PointID = _pointID;
    // A pooled area comes back with the points as its last level left them.
    Hold(nullptr);
    int level = GetEngine().Preferences().GetInt(LevelKey(PointID), 0);
    if (level == 0) {
        if (PointID != 0) {
            assignedDancerLevel = 0;
            return;
        }
        // The floor always starts with at least one dancer.
        level = 1;
    } else if (level < 0) {
        // A negative level is kept as read and the point stays empty, even for point 0.
        assignedDancerLevel = level;
        return;
    } else if (level > Dancer::topLevel) {
        engine::Log::Warning(LevelKey(PointID) + " holds level " + std::to_string(level) +
                             "; placing a level-" + std::to_string(Dancer::topLevel) + " dancer");
        level = Dancer::topLevel;
    }
    assignedDancerLevel = level;

    // This branch leaves the store alone, whereas Place writes the level back: a stored 9 becomes
    // 6 there.
    if (Dancer* onFloor = placer.FindPointsDancer(PointID)) {
        JustAssignDancerToPoint(*onFloor);
        return;
    }
    placer.Place(*this, assignedDancerLevel, DancerPlacer::Entrance::Restored);
}

void DancerPoint::AssignDancerToPoint(Dancer& dancer, DanceDataElement& danceData,
                                      float animationDuration, int dancerLevel, float danceSpeed) {
    Hold(&dancer);
    dancer.Initialize(*this, danceData, animationDuration, PointID, dancerLevel, danceSpeed);
}

void DancerPoint::JustAssignDancerToPoint(Dancer& dancer) {
    Hold(&dancer);
    // Only the position changes; dance, level and subscriptions carry on.
    dancer.MoveNewPos(GetTransform().Position());
}

void DancerPoint::SetDancerPointLevelPref(int lvl) const {
    GetEngine().Preferences().SetInt(LevelKey(PointID), lvl);
}

void DancerPoint::ClearDancer() {
    Hold(nullptr);
    // The next Initialize finds 0 and leaves the point empty, except point 0, which gets a level-1
    // dancer.
    SetDancerPointLevelPref(0);
}

Dancer* DancerPoint::AssignedDancer() const {
    return assignedDancer.Get();
}

void DancerPoint::Hold(Dancer* dancer) {
    assignedDancer = dancer;
    // A point without an area still holds its dancer; there is just nobody to tell.
    if (Area* owner = area.Get()) {
        if (dancer) {
            owner->PointTaken(PointID);
        } else {
            owner->PointFreed(PointID);
        }
    }
}

std::string DancerPoint::LevelKey(int pointID) {
    // Point 3 gives "DancerPoint3". Levels already saved are found by this exact text, so changing
    // it would make them read as 0.
    return "DancerPoint" + std::to_string(pointID);
}

}  // namespace Game
