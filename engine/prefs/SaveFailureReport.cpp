// The throttled lines about failed saves.
#include "engine/prefs/SaveFailureReport.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

// Keeps a run of failed saves down to a few log lines. The failing flag separates the first
// failure from later ones, and there is no timer, so a due summary waits for the next call to
// Failed. One counter restarts with each summary, the other lasts until Saved ends the run.
SaveFailureReport::SaveFailureReport(std::string storeName) : storeName(std::move(storeName)) {}

void SaveFailureReport::Failed(const std::string& reason, double now) {
    ++failures;
    ++unreported;
    const bool lineDue = !anyLine || now - lastLineTime >= summarySeconds;
    if (!failing) {
        failing = true;
        // A disk that stays nearly full fails, works and fails again: within a minute of the
        // last line that is no news, and the next line counts it.
        reported = lineDue;
        if (!reported) {
            return;
        }
        const std::size_t earlier = unreported - 1;
        Log::Error("preferences: could not save to \"" + storeName + "\": " + reason +
                   "; the changes stay pending and the game goes on" +
                   (earlier > 0
                        ? " (" + std::to_string(earlier) + " more failed saves since the last line)"
                        : std::string()));
    } else {
        if (!lineDue) {
            return;
        }
        Log::Error("preferences: saving to \"" + storeName + "\" still fails: " +
                   std::to_string(unreported) + " more failed saves in the last " +
                   std::to_string(std::lround(now - lastLineTime)) + " s; the latest: " + reason);
        reported = true;
    }
    anyLine = true;
    unreported = 0;
    lastLineTime = now;
}

void SaveFailureReport::Saved() {
    if (!failing) {
        return;
    }
    failing = false;
    if (!reported) {
        return;
    }
    Log::Info("preferences: saving to \"" + storeName + "\" works again after " +
              std::to_string(failures) + " failed saves; every change kept meanwhile is saved");
    failures = 0;
}

}  // namespace engine
