// Owns the screen's panels and switches them on the level events. The panels
// themselves arrive with the presentation layer; for now it only keeps its
// run-once guard.
#pragma once

#include "engine/core/Component.h"

namespace VX::Managers {

class MenuManager : public engine::Component {
  public:
    bool youWin = false;
    bool gameOver = false;
    bool isInitialized = false;

    /// Runs once; later calls do nothing.
    void Initialize() {
        if (isInitialized) {
            return;
        }
        isInitialized = true;
    }
};

}  // namespace VX::Managers
