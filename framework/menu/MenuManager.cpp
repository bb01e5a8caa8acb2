// The run-once start of the menus.
#include "framework/menu/MenuManager.h"

#include "engine/data/Fields.h"
#include "framework/events/NullReferenceError.h"

namespace VX::Managers {

void MenuManager::Describe(engine::Fields& fields) {
    fields.Add("gamePanel", gamePanel);
}

void MenuManager::Initialize() {
    if (isInitialized) {
        return;
    }
    GamePanel().Initialize();
    isInitialized = true;
}

Menu::GamePanel& MenuManager::GamePanel() const {
    if (!gamePanel) {
        throw NullReferenceError(Description() + ": gamePanel is not set");
    }
    return *gamePanel;
}

}  // namespace VX::Managers
