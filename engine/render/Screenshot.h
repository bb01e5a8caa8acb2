// A picture of the engine's current frame, drawn offscreen at the UI screen's size, so
// it works headless and beside a window alike.
#pragma once

#include <filesystem>

namespace engine {

class Renderer;
struct Services;

/// Draws the frame as it stands and writes it as a PNG: drawn and read back by `renderer`
/// when it draws on a device, else by the software painter; throws std::runtime_error naming
/// the file when it cannot be written.
void SaveScreenshot(Services& services, Renderer* renderer, const std::filesystem::path& file);

}  // namespace engine
