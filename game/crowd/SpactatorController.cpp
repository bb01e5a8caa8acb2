// Filling the places. The table may be shorter than the area line, and a level may
// have no places at all: neither is worth stopping the level for.
#include "game/crowd/SpactatorController.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Waits.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "framework/utility/ListExtension.h"
#include "game/crowd/CrowdPlace.h"

namespace Game {

// Fills the crowd's places in a shuffled order. Initialize collects and shuffles them, then starts
// a routine for all area levels reached so far; each later upgrade starts another for its own
// level. The routines share nextIndex, so a new one carries on where the filling stands.
void SpactatorController::Describe(engine::Fields& fields) {
    fields.Add("areaData", areaData);
    fields.Add("addSpectatorsCount", addSpectatorsCount);
}

void SpactatorController::Initialize() {
    std::vector<Spectator*> found;
    GetObject().GetComponentsInChildren(found);
    spectators.assign(found.begin(), found.end());
    VX::Managers::MainManager::Instance(GetEngine())
        .EventManager()
        .Listen<VX::Managers::Events::EventTypes::OnAreaUpgraded>(
            this, &SpactatorController::onAreaUpgraded, true);
    // Must come before any filling: nextIndex walks this order, and shuffling later would revisit
    // some places and skip others.
    VX::Extensions::ListExtension::Shuffle(spectators, GetEngine());

    const int level = AreaLevel();
    // Levels count from 0, so level 2 sums entries 0, 1 and 2. With three entries and level 4,
    // known is 3, the sum covers what exists and the warning names levels 3 to 4.
    const int known = std::min(level + 1, static_cast<int>(addSpectatorsCount.size()));
    int count = 0;
    for (int i = 0; i < known; ++i) {
        count += addSpectatorsCount[static_cast<std::size_t>(i)];
    }
    if (known < level + 1) {
        engine::Log::Warning(Description() + ": addSpectatorsCount has no entry for area levels " +
                             std::to_string(known) + " to " + std::to_string(level));
    }
    addNewSpectators(count);
}

void SpactatorController::onAreaUpgraded() {
    // Adds just the new level's entry, because Initialize has already counted the earlier ones.
    addNewSpectators(AddedAt(AreaLevel()));
}

engine::RoutineHandle SpactatorController::addNewSpectators(int addCount) {
    return StartRoutine(spawnCoroutune(addCount));
}

engine::Routine SpactatorController::spawnCoroutune(int addCount) {
    // No count (an area level whose table entry is 0) fills nothing and waits for nothing.
    if (spectators.empty() || addCount <= 0) {
        co_return;
    }
    // Spreads the filling over about a second: a count of 4 waits 0.25 s after each place. The
    // check above keeps the divisor from being 0.
    const float wait = 1.0f / static_cast<float>(addCount);
    for (int i = 0; i < addCount; ++i) {
        // A place that no longer exists is passed over, but still uses up its turn and its wait.
        if (Spectator* place = spectators[static_cast<std::size_t>(nextIndex)].Get()) {
            place->SetActiveRandom();
        }
        // Stops at the last index instead of wrapping: three places and a count of 5 visit 0, 1,
        // 2, 2, 2.
        nextIndex = std::clamp(nextIndex + 1, 0, static_cast<int>(spectators.size()) - 1);
        co_await engine::WaitForSeconds{wait};
    }
}

std::size_t SpactatorController::FilledCount() const {
    // Counts places, not fillings, so a last place filled several times counts once.
    return static_cast<std::size_t>(std::count_if(
        spectators.begin(), spectators.end(),
        [](const engine::Ref<Spectator>& place) { return place && place->IsActive(); }));
}

int SpactatorController::AddedAt(int level) const {
    if (level < 0) {
        return 0;
    }
    if (static_cast<std::size_t>(level) >= addSpectatorsCount.size()) {
        engine::Log::Warning(Description() + ": addSpectatorsCount has no entry for area level " +
                             std::to_string(level));
        return 0;
    }
    return addSpectatorsCount[static_cast<std::size_t>(level)];
}

int SpactatorController::AreaLevel() const {
    return VX::Required(areaData, *this, "areaData").currentLevel;
}

}  // namespace Game
