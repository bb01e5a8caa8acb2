// Earnings while away: the moments the game ran are kept in the save, and time the game did
// not run (between two runs, or a stop of the whole machine) earns a share of the floor's
// income, shown on the away panel until the player collects it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class AwayPanel;

class AwayEarnings : public engine::Component {
  public:
    /// The saved game's key: the last moment the game ran, whole seconds since the epoch,
    /// written as decimal text so that it has no year limit. It goes back with a clock set back.
    static constexpr const char* momentKey = "LastRunTime";
    /// The latest moment the game ever ran, as text too: an absence counts only from there, so
    /// a clock set back and forward again earns nothing. Written every second the game runs,
    /// so that it goes with every save.
    static constexpr const char* highestKey = "HighestRunTime";

    /// The moment the save holds, or none when it holds none or something unreadable (not a
    /// whole number from 0 to the year 9999).
    std::optional<std::int64_t> StoredMoment() const;
    /// Seconds away that wait for the level to start before they are earned.
    std::int64_t PendingSeconds() const { return pendingSeconds; }

    void OnStart() override;
    void OnUpdate() override;
    void OnQuit() override;
    void Describe(engine::Fields& fields) override;

  private:
    std::optional<std::int64_t> Stored(const char* key) const;
    void SaveMoment(std::int64_t now);
    /// Raises the latest moment to `now` when it is later.
    void SaveHighest(std::int64_t now);
    /// Away time of at least shortestAway, capped at longestAway, times awayShare of the floor's
    /// income a second without the boost, goes to the panel with what was left uncollected;
    /// nothing when it earns nothing.
    void Present();

    engine::Ref<AwayPanel> panel;
    /// Seconds: away time beyond this earns nothing more, so a clock jump forward is held.
    float longestAway = 7200;
    /// Seconds: shorter absences earn nothing and show nothing.
    float shortestAway = 60;
    /// Of the floor's income per second.
    float awayShare = 0.5f;
    /// Seconds of wall time between two writes of the moment while the game runs.
    float saveInterval = 30;

    std::int64_t pendingSeconds = 0;
    /// Shown on the panel in an earlier run and not collected: offered again.
    float uncollected = 0;
    std::int64_t lastRun = 0;
    std::int64_t lastSaved = 0;
    std::int64_t highest = 0;
    /// The boot time clock at the last frame (WallClock::Elapsed).
    double lastElapsed = 0;
};

}  // namespace Game
