// The wall clock is the engine's, so a run can fix its start (--now) and tests can step
// whole hours. A frame that comes more than shortestAway after the one before means the
// program did not run in between (the platform stopped it while it was hidden): away time too.
#include "game/economy/AwayEarnings.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/scene/GameManager.h"
#include "game/economy/FloorIncome.h"
#include "game/economy/IncomeController.h"
#include "game/floor/Level.h"
#include "game/menu/AwayPanel.h"

namespace Game {

std::optional<std::int64_t> AwayEarnings::StoredMoment() const {
    const std::string text = GetEngine().Preferences().GetString(momentKey);
    std::int64_t moment = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, moment);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return moment;
}

void AwayEarnings::OnStart() {
    const std::int64_t now = GetEngine().GetWallClock().Now();
    // A moment in the future is a clock that went backwards: it earns nothing.
    if (const std::optional<std::int64_t> stored = StoredMoment(); stored && *stored <= now) {
        pendingSeconds = now - *stored;
    }
    lastRun = now;
    SaveMoment(now);
}

void AwayEarnings::OnUpdate() {
    const std::int64_t now = GetEngine().GetWallClock().Now();
    if (now < lastRun) {
        SaveMoment(now);
    } else if (static_cast<float>(now - lastRun) >= shortestAway) {
        pendingSeconds += now - lastRun;
    }
    lastRun = now;
    if (static_cast<float>(now - lastSaved) >= saveInterval) {
        SaveMoment(now);
    }
    if (pendingSeconds > 0 &&
        VX::Managers::MainManager::Instance(GetEngine()).GameManager().HasLevelStarted()) {
        Present();
    }
}

void AwayEarnings::OnQuit() {
    SaveMoment(GetEngine().GetWallClock().Now());
}

void AwayEarnings::SaveMoment(std::int64_t now) {
    GetEngine().Preferences().SetString(momentKey, std::to_string(now));
    lastSaved = now;
}

void AwayEarnings::Present() {
    const float seconds = std::min(static_cast<float>(pendingSeconds), longestAway);
    pendingSeconds = 0;
    if (seconds < shortestAway) {
        return;
    }
    Level& level = Level::Active(GetEngine());
    const auto* line = level.GetObject().GetComponentInChildren<IncomeController>();
    if (line == nullptr) {
        return;
    }
    const float amount = seconds * awayShare * FloorIncome(level, *line, false);
    if (amount > 0) {
        VX::Required(panel, *this, "panel").Show(amount);
    }
}

void AwayEarnings::Describe(engine::Fields& fields) {
    fields.Add("panel", panel);
    fields.Add("longestAway", longestAway);
    fields.Add("shortestAway", shortestAway);
    fields.Add("awayShare", awayShare);
    fields.Add("saveInterval", saveInterval);
}

}  // namespace Game
