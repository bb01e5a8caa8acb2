// The installed data folder first, so an installed game never reads a stale source tree.
#include "app/sdl/DataFolder.h"

#include <system_error>

namespace danceclub {

std::filesystem::path FindDataFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = executable.parent_path() / "data";
        if (std::filesystem::is_directory(beside, error)) {
            return beside;
        }
    }
    return DANCECLUB_SOURCE_DATA_DIR;
}

}  // namespace danceclub
