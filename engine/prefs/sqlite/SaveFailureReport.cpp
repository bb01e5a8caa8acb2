// The throttled lines about failed saves.
#include "engine/prefs/sqlite/SaveFailureReport.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

// Condenses a run of failed saves into a few log lines. The first failure is logged at once, later
// ones are counted until a summary is due, and the first success ends the run and resets the
// counts.
SaveFailureReport::SaveFailureReport(std::string storeName) : storeName(std::move(storeName)) {}

void SaveFailureReport::Failed(const std::string& reason, double now) {
    ++failures;
    if (!failing) {
        failing = true;
        unreported = 0;
        lastLineTime = now;
        Log::Error("preferences: could not save to \"" + storeName + "\": " + reason +
                   "; the changes stay pending and the game goes on");
        return;
    }
    // The first failure has its own line and is not counted here: after four in a row `failures`
    // is 4, `unreported` 3.
    ++unreported;
    // No timer runs: a summary waits for the next failure after the interval.
    if (now - lastLineTime < summarySeconds) {
        return;
    }
    Log::Error("preferences: saving to \"" + storeName +
               "\" still fails: " + std::to_string(unreported) + " more failed saves in the last " +
               std::to_string(std::lround(now - lastLineTime)) + " s; the latest: " + reason);
    unreported = 0;
    lastLineTime = now;
}

void SaveFailureReport::Saved() {
    if (!failing) {
        return;
    }
    Log::Info("preferences: saving to \"" + storeName + "\" works again after " +
              std::to_string(failures) + " failed saves; every change kept meanwhile is saved");
    failing = false;
    failures = 0;
    unreported = 0;
}

}  // namespace engine
