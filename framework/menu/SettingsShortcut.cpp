// The panel is reached through the hub, as every part reaches its managers.
#include "framework/menu/SettingsShortcut.h"

#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/menu/MenuManager.h"
#include "framework/menu/SettingsPanel.h"

namespace VX::Managers::Menu {

void SettingsShortcut::OnUpdate() {
    if (!GetEngine().Keyboard().WentDown(engine::Key::Escape)) {
        return;
    }
    Managers::MenuManager& menus = MainManager::Instance(GetEngine()).MenuManager();
    if (!menus.IsInitialized() || menus.IsLoading()) {
        return;
    }
    ::SettingsPanel& panel = menus.SettingsPanel();
    if (panel.IsOpen()) {
        panel.Exit();
    } else {
        panel.Open();
    }
}

}  // namespace VX::Managers::Menu
