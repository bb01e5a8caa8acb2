// The window's icon: the game's icon (app/GameIcon.h) at the size window managers show.
#pragma once

#include "app/GameIcon.h"

namespace engine {
class Window;
}  // namespace engine

namespace danceclub {

/// Pixels along each side of the window's icon.
inline constexpr int kIconSize = 64;

/// Gives the window the icon, drawn at kIconSize.
void SetGameIcon(engine::Window& window);

}  // namespace danceclub
