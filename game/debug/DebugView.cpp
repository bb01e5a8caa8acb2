// One display setting for the whole process, as there is one window.
#include "game/debug/DebugView.h"

namespace Game::DebugView {
namespace {

bool showPoints = false;

}  // namespace

bool ShowPoints() {
    return showPoints;
}

void SetShowPoints(bool shown) {
    showPoints = shown;
}

}  // namespace Game::DebugView
