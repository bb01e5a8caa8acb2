// The game's icon, drawn by our own painter rather than shipped as an image: a mirror ball
// over a lit floor tile on the club's neon.
#pragma once

#include <filesystem>

namespace engine {
class Painter;
}  // namespace engine

namespace danceclub {

/// Draws the icon filling a square of `size` pixels from the painter's lower-left corner.
void DrawGameIcon(engine::Painter& painter, float size);
/// Draws the icon at `size` x `size` pixels into the PNG `file`. Throws std::runtime_error.
void SaveGameIcon(const std::filesystem::path& file, int size);

}  // namespace danceclub
