// A picture of the engine's current frame, drawn offscreen at the UI screen's size, so
// it works headless and beside a window alike.
#pragma once

#include <filesystem>

namespace engine {

struct Services;

/// Draws the frame as it stands and writes it as a PNG; throws std::runtime_error naming the
/// file when it cannot be written.
void SaveScreenshot(Services& services, const std::filesystem::path& file);

}  // namespace engine
