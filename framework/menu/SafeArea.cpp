// Anchors from the safe area, as fractions of the screen.
#include "framework/menu/SafeArea.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "framework/core/NullReferenceError.h"

// Turns the screen's safe rectangle from pixels into anchor fractions for the object's own
// RectTransform. On a screen 1000 pixels high, a safe area at 100 with height 800 gives vertical
// anchors of 0.1 and 0.9.
void SafeArea::OnStart() {
    rectTransform = GetObject().GetComponent<engine::RectTransform>();
    if (!rectTransform) {
        throw VX::NullReferenceError(Description() + ": no RectTransform");
    }
    const engine::Screen& screen = GetEngine().Ui().GetScreen();
    safeArea = screen.SafeArea();
    const glm::vec2 size = screen.Size();
    minAnchor = safeArea.position / size;
    maxAnchor = (safeArea.position + safeArea.size) / size;
    rectTransform->SetAnchorMin(minAnchor);
    rectTransform->SetAnchorMax(maxAnchor);
}
