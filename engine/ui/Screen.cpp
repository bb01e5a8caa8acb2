// Resizing the screen and laying the UI out on the new size.
#include "engine/ui/Screen.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Screen::SetSize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) {
        throw std::invalid_argument("Screen: size " + std::to_string(newWidth) + " x " +
                                    std::to_string(newHeight) + " is not positive");
    }
    width = newWidth;
    height = newHeight;
    // Hidden panels too: they must be in place when they are shown.
    scenes.VisitLoaded(true, [](SceneObject& object) {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            rect->LayOut();
        }
        return true;
    });
}

}  // namespace engine
