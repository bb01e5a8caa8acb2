// navigator.vibrate is missing on desktop browsers and some phones, and may refuse
// before the page had a gesture; neither is an error worth a line.
#include "engine/platform/web/WebVibration.h"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// clang-format off
EM_JS(void, web_vibrate, (int milliseconds), {
    if (typeof navigator.vibrate === "function") {
        try {
            navigator.vibrate(milliseconds);
        } catch (refused) {
        }
    }
});
// clang-format on

}  // namespace

void WebVibration::Rumble(float, float, int milliseconds) {
    web_vibrate(milliseconds);
}

}  // namespace engine
