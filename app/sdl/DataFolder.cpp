// The build tree's data comes first: a developer's run never reads an installed copy.
#include "app/sdl/DataFolder.h"

#include <system_error>

#include "engine/data/DataError.h"

namespace danceclub {

std::filesystem::path FindDataFolder(const std::filesystem::path& program) {
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path beside = folder / "data";
    const std::filesystem::path installed =
        (folder / ".." / "share" / "danceclub").lexically_normal();
    for (const std::filesystem::path& candidate : {beside, installed}) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
    throw engine::DataError("no data folder: looked in " + beside.string() + " and " +
                            installed.string() + " (--data names one)");
}

std::filesystem::path FindDataFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw engine::DataError("no data folder: cannot find the program's own place (" +
                                error.message() + "); --data names one");
    }
    return FindDataFolder(program);
}

}  // namespace danceclub
