// Placeholder until the dance floor lands.
#include "game/Area.h"
#include "game/DancerPoint.h"

namespace Game {
void Area::Initialize(int) {}
void Area::SetActive(bool) {}
DancerPoint* Area::GetEmptyDancerPoint() const {
    return nullptr;
}
}  // namespace Game
