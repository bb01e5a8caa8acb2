// The default store location and the store chosen by a path.
#include "engine/prefs/sqlite/OpenPreferenceStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"

namespace engine {
namespace {

// Works out where the saved game lives from the environment and the user database, and turns a
// path string into a store. Computing the default path creates nothing on disk; files and folders
// appear only when a store is opened.
std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return home;
    }
    // No HOME (a service or a stripped environment): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, hence the fallback size. The strings in `entry`
    // point into this buffer, so it must outlive their use.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with `found` null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    throw PreferenceStoreError("preference store: no home folder to keep it in (HOME is unset)");
}

}  // namespace

std::filesystem::path DefaultPreferencePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // HomeFolder() runs, and can throw, only when XDG_DATA_HOME is unusable.
    const std::filesystem::path base = dataHome && *dataHome && dataHome[0] == '/'
                                           ? std::filesystem::path(dataHome)
                                           : HomeFolder() / ".local" / "share";
    return base / "danceclub" / "prefs.sqlite3";
}

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& pathOrMemory) {
    if (pathOrMemory == ":memory:") {
        return std::make_unique<MemoryPreferenceStore>();
    }
    return std::make_unique<SqlitePreferenceStore>(pathOrMemory);
}

}  // namespace engine
