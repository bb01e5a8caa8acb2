// The oldest dancer still on the floor is the floor's clock.
#include "game/floor/DanceSync.h"

#include "game/floor/Dancer.h"

namespace Game {
namespace {

const Dancer* Oldest(const Lineup& dancers) {
    for (const engine::Ref<Dancer>& dancer : dancers) {
        if (dancer) {
            return dancer.Get();
        }
    }
    return nullptr;
}

}  // namespace

float DanceSync::StartTime(const Lineup& dancers) const {
    const Dancer* oldest = Oldest(dancers);
    return oldest ? oldest->NormalizedTime() : lastMoment;
}

void DanceSync::Sync(const Lineup& dancers, DanceDataElement& dance) {
    const Dancer* oldest = Oldest(dancers);
    // An empty floor (a damaged save can leave one) starts its next dancers at the beginning.
    lastMoment = oldest ? oldest->NormalizedTime() : 0.0f;
    PlayAll(dancers, dance, lastMoment);
}

void DanceSync::PlayAll(const Lineup& dancers, DanceDataElement& dance, float startTime) const {
    for (const engine::Ref<Dancer>& dancer : dancers) {
        if (dancer) {
            dancer->PlayAnimationAtTime(dance, startTime, speed);
        }
    }
}

void DanceSync::Left(const Dancer& dancer) {
    lastMoment = dancer.NormalizedTime();
}

void DanceSync::Capture(const Lineup& dancers) {
    if (!dancers.empty()) {
        const Dancer* oldest = Oldest(dancers);
        lastMoment = oldest ? oldest->NormalizedTime() : 0.0f;
    }
}

}  // namespace Game
