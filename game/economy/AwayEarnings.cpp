// The wall clock is the engine's, so a run can fix its start (--now) and tests can step
// whole hours. A frame that comes more than shortestAway after the one before, by the wall
// clock and by the clock that runs while the machine sleeps alike, means the program did not
// run in between (the machine was suspended, the platform stopped a hidden game): away time
// too. Moments are bounded to the years 0 to 9999 (WallClock), so no difference overflows.
#include "game/economy/AwayEarnings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/time/WallClock.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/scene/GameManager.h"
#include "game/economy/FloorIncome.h"
#include "game/economy/IncomeController.h"
#include "game/floor/Level.h"
#include "game/menu/AwayPanel.h"

namespace Game {
namespace {

/// `seconds` of a clock that counts in fractions, as whole seconds no larger than `cap`.
std::int64_t WholeSeconds(double seconds, std::int64_t cap) {
    if (!(seconds > 0)) {
        return 0;
    }
    return seconds >= static_cast<double>(cap) ? cap
                                               : static_cast<std::int64_t>(std::floor(seconds));
}

}  // namespace

std::optional<std::int64_t> AwayEarnings::Stored(const char* key) const {
    const std::string text = GetEngine().Preferences().GetString(key);
    std::int64_t moment = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, moment);
    if (text.empty() || error != std::errc() || stop != end || moment < 0 ||
        moment > engine::WallClock::latestMoment) {
        return std::nullopt;
    }
    return moment;
}

std::optional<std::int64_t> AwayEarnings::StoredMoment() const {
    return Stored(momentKey);
}

void AwayEarnings::OnStart() {
    const engine::WallClock& clock = GetEngine().GetWallClock();
    const std::int64_t now = clock.Now();
    lastElapsed = clock.Elapsed();
    const std::optional<std::int64_t> stored = StoredMoment();
    const std::optional<std::int64_t> latest = Stored(highestKey);
    // A save from before the latest moment was kept knows only the last one.
    const std::optional<std::int64_t> from =
        latest ? std::max(*latest, stored.value_or(0)) : stored;
    // A moment in the future is a clock that went backwards: it earns nothing.
    if (from && *from <= now) {
        pendingSeconds = now - *from;
    }
    highest = latest ? std::max(*latest, now) : now;
    const float left = GetEngine().Preferences().GetFloat(AwayPanel::pendingKey);
    uncollected = left > 0 ? left : 0;
    lastRun = now;
    SaveMoment(now);
    GetEngine().Preferences().SetString(highestKey, std::to_string(highest));
}

void AwayEarnings::OnUpdate() {
    const engine::WallClock& clock = GetEngine().GetWallClock();
    const std::int64_t now = clock.Now();
    const double elapsed = clock.Elapsed();
    if (now < lastRun) {
        SaveMoment(now);
    } else if (now > highest) {
        // Only as long as the machine really stopped: a clock set forward is not an absence.
        const std::int64_t gone = WholeSeconds(elapsed - lastElapsed, now - highest);
        if (static_cast<float>(gone) >= shortestAway) {
            pendingSeconds = std::min(pendingSeconds, engine::WallClock::latestMoment) + gone;
        }
    }
    SaveHighest(now);
    lastRun = now;
    lastElapsed = elapsed;
    if (static_cast<float>(now - lastSaved) >= saveInterval) {
        SaveMoment(now);
    }
    if ((pendingSeconds > 0 || uncollected > 0) &&
        VX::Managers::MainManager::Instance(GetEngine()).GameManager().HasLevelStarted()) {
        Present();
    }
}

void AwayEarnings::OnQuit() {
    const std::int64_t now = GetEngine().GetWallClock().Now();
    SaveMoment(now);
    SaveHighest(now);
}

void AwayEarnings::SaveMoment(std::int64_t now) {
    GetEngine().Preferences().SetString(momentKey, std::to_string(now));
    lastSaved = now;
}

void AwayEarnings::SaveHighest(std::int64_t now) {
    if (now > highest) {
        highest = now;
        GetEngine().Preferences().SetString(highestKey, std::to_string(now));
    }
}

void AwayEarnings::Present() {
    const float seconds = std::min(static_cast<float>(pendingSeconds), longestAway);
    pendingSeconds = 0;
    float amount = uncollected;
    uncollected = 0;
    Level& level = Level::Active(GetEngine());
    const auto* line = level.GetObject().GetComponentInChildren<IncomeController>();
    if (seconds >= shortestAway && line != nullptr) {
        amount += seconds * awayShare * FloorIncome(level, *line, false);
    }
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
