// Before the first scene loads, so the UI lays out once on the fitted screen.
#include "app/sdl/DeviceScreen.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenFit.h"

namespace danceclub {

void ApplyDeviceScreen(engine::Engine& engine, const Options& options) {
    // An absent --screen leaves the list empty. Returning here also means that --safe-area alone
    // has no effect.
    if (options.screen.size() != 2) {
        return;
    }
    const glm::vec2 device(static_cast<float>(options.screen[0]),
                           static_cast<float>(options.screen[1]));
    const engine::ScreenFit fit =
        engine::FitScreen(device, engine::Screen::defaultWidth, engine::Screen::defaultHeight);
    engine::Screen& screen = engine.Ui().GetScreen();
    screen.SetSize(fit.screen.x, fit.screen.y);
    const std::vector<float>& insets = options.safeInsets;
    // The order is left, top, right, bottom, in device pixels, which is why SafeAreaOf takes the
    // device size along with the fit. Without --safe-area all four are zero.
    const glm::vec4 given = insets.size() == 4
                                ? glm::vec4(insets[0], insets[1], insets[2], insets[3])
                                : glm::vec4(0.0f);
    screen.SetSafeArea(engine::SafeAreaOf(fit, device, given));
}

}  // namespace danceclub
