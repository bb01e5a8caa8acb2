// The keys are found by the names Keyboard.h gives them, which are the names both the
// desktop's and the browser's key events use.
#include "engine/platform/InputMapping.h"

#include "engine/base/EnumNames.h"
#include "engine/platform/Keyboard.h"
#include "engine/ui/PointerInput.h"

namespace engine {
namespace {

void Apply(PointerInput& pointer, TouchPhase phase, glm::vec2 at) {
    switch (phase) {
        case TouchPhase::Down:
            pointer.Press(at);
            break;
        case TouchPhase::Move:
            pointer.Move(at);
            break;
        case TouchPhase::Up:
            pointer.Release(at);
            break;
    }
}

}  // namespace

bool InputMapping::Mouse(PointerInput& pointer, TouchPhase phase, glm::vec2 at) {
    // A move or release with no press held is dropped, so a button pressed outside the window
    // cannot end in a stray release. The release itself still passes, as mouseHeld is cleared only
    // after this test.
    if (phase != TouchPhase::Down && !mouseHeld) {
        return false;
    }
    mouseHeld = phase != TouchPhase::Up;
    Apply(pointer, phase, at);
    return true;
}

bool InputMapping::Finger(PointerInput& pointer, TouchPhase phase, std::int64_t id, glm::vec2 at) {
    // An empty `finger` differs from every id, so moves and lifts are refused while none is
    // tracked. If 7 is down, a press by 9 is refused, and so are 9's moves and lift; after 7
    // lifts, 9 must press again to count.
    if (phase == TouchPhase::Down ? finger.has_value() : finger != id) {
        return false;
    }
    if (phase == TouchPhase::Down) {
        finger = id;
    } else if (phase == TouchPhase::Up) {
        finger.reset();
    }
    Apply(pointer, phase, at);
    return true;
}

bool InputMapping::KeyDown(Keyboard& keyboard, std::string_view name) {
    const std::optional<Key> key = EnumFromName<Key>(name);
    if (!key) {
        return false;
    }
    keyboard.Press(*key);
    return true;
}

}  // namespace engine
