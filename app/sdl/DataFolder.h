// Where the game finds its data/ folder when --data does not say.
#pragma once

#include <filesystem>

namespace danceclub {

/// data/ beside the executable when installed, else the source tree the program was built from.
std::filesystem::path FindDataFolder();

}  // namespace danceclub
