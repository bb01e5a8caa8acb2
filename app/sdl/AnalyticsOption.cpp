// A run that keeps no save keeps no analytics file either, unless asked to.
#include "app/sdl/AnalyticsOption.h"

#include "engine/prefs/sqlite/OpenPreferenceStore.h"

namespace danceclub {

std::optional<std::filesystem::path> AnalyticsPath(const Options& options) {
    if (options.analytics == "none") {
        return std::nullopt;
    }
    if (!options.analytics.empty()) {
        return std::filesystem::path(options.analytics);
    }
    if (options.prefs == ":memory:") {
        return std::nullopt;
    }
    const std::filesystem::path store = options.prefs.empty()
                                            ? engine::DefaultPreferencePath()
                                            : std::filesystem::path(options.prefs);
    return store.parent_path() / "analytics.jsonl";
}

}  // namespace danceclub
