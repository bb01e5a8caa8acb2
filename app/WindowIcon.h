// The game's icon, drawn by our own painter rather than shipped as an image: a mirror ball
// over a lit floor tile on the club's neon.
#pragma once

namespace engine {
class Painter;
class Window;
}  // namespace engine

namespace danceclub {

/// Pixels along each side of the window's icon.
inline constexpr int kIconSize = 64;

/// Draws the icon filling a square of `size` pixels from the painter's lower-left corner.
void DrawGameIcon(engine::Painter& painter, float size);
/// Gives the window the icon, drawn at kIconSize.
void SetGameIcon(engine::Window& window);

}  // namespace danceclub
