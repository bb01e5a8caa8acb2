// Where the game finds its data folder when --data does not say: beside the program (the
// build tree), else where an install puts it, found from the program's own place so that
// an installed or relocated copy runs from any folder.
#pragma once

#include <filesystem>

namespace danceclub {

/// `data` beside `program`, else `../share/danceclub` from the program's folder. Throws
/// DataError naming both places when neither is a folder.
std::filesystem::path FindDataFolder(const std::filesystem::path& program);
/// The same for this running program.
std::filesystem::path FindDataFolder();

}  // namespace danceclub
