// Where the game keeps its preferences, and opening a store by path.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

/// $XDG_DATA_HOME/danceclub/prefs.sqlite3, or ~/.local/share/danceclub/prefs.sqlite3 when
/// XDG_DATA_HOME is unset, empty or relative (relative ones are invalid and ignored).
/// Throws PreferenceStoreError when no home folder is known either.
std::filesystem::path DefaultPreferencePath();

/// ":memory:" gives a store that keeps nothing; any other string is the path of an SQLite
/// store. Throws PreferenceStoreError as SqlitePreferenceStore does.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& pathOrMemory);

}  // namespace engine
