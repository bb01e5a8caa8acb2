// Placeholder until the dance floor lands.
#include "game/DancerPoint.h"
#include "game/Dancer.h"

namespace Game {
// Keeps a reference to one dancer. SetAssignedDancer replaces it, with null emptying the point,
// and AssignedDancer reads it back; the other assign and clear calls leave it alone.
void DancerPoint::Initialize(int) {}
void DancerPoint::AssignDancerToPoint(Dancer&, DanceDataElement&, float, int) {}
void DancerPoint::JustAssignDancerToPoint(Dancer&) {}
void DancerPoint::SetDancerPointLevelPref(int) const {}
void DancerPoint::ClearDancer() {}
std::string DancerPoint::LevelKey(int) {
    return {};
}
Dancer* DancerPoint::AssignedDancer() const {
    return assignedDancer.Get();
}
void DancerPoint::SetAssignedDancer(Dancer* dancer) {
    assignedDancer = dancer;
}
}  // namespace Game
