// The icon drawn offscreen at the window's icon size and handed to the window.
#include "app/sdl/WindowIcon.h"

#include "app/GameIcon.h"
#include "engine/platform/sdl/Window.h"
#include "engine/render/OffscreenSurface.h"

namespace danceclub {

void SetGameIcon(engine::Window& window) {
    engine::OffscreenSurface icon({kIconSize, kIconSize});
    DrawGameIcon(icon.GetPainter(), static_cast<float>(kIconSize));
    window.SetIcon(icon.Pixels());
}

}  // namespace danceclub
