// Naming and moving set-aside files.
#include "engine/prefs/sqlite/SetAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace

std::filesystem::path SetAsideName(const std::filesystem::path& file, std::string_view label) {
    const std::string base = file.string() + "." + std::string(label) + "-" + UtcStamp();
    std::filesystem::path name = base;
    std::error_code ignored;
    for (int copy = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ignored));
         ++copy) {
        name = base + "-" + std::to_string(copy);
    }
    return name;
}

void MoveAside(const std::filesystem::path& file, const std::filesystem::path& to) {
    // Without replacing: a name taken since it was chosen must not lose what it holds.
    if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return;
    }
    // A file system without that flag: the name was free a moment ago.
    if (errno == EINVAL && std::rename(file.c_str(), to.c_str()) == 0) {
        return;
    }
    throw std::filesystem::filesystem_error("cannot set it aside", file, to,
                                            std::error_code(errno, std::generic_category()));
}

}  // namespace engine
