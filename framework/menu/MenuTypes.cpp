// The panels and widgets by name.
#include "framework/menu/MenuTypes.h"

#include "framework/menu/FailPanel.h"
#include "framework/menu/FillPanel.h"
#include "framework/menu/LoadingPanel.h"
#include "framework/menu/LooneyToonsScript.h"
#include "framework/menu/SafeArea.h"
#include "framework/menu/SettingsPanel.h"
#include "framework/menu/TutorialPanel.h"
#include "framework/menu/VXButton.h"
#include "framework/menu/VXEventTrigger.h"
#include "framework/menu/VXToggle.h"
#include "framework/menu/WinPanel.h"

namespace VX {

void RegisterMenuTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<Managers::Menu::PanelManager>("PanelManager");
    registry.RegisterComponent<Managers::Menu::FailPanel>("FailPanel");
    registry.RegisterComponent<Managers::Menu::WinPanel>("WinPanel");
    registry.RegisterComponent<Managers::Menu::LoadingPanel>("LoadingPanel");
    registry.RegisterComponent<LooneyToonsScript>("LooneyToonsScript");
    registry.RegisterComponent<SettingsPanel>("SettingsPanel");
    registry.RegisterComponent<TutorialPanel>("TutorialPanel");
    registry.RegisterComponent<VXButton>("VXButton");
    registry.RegisterComponent<VXToggle>("VXToggle");
    registry.RegisterComponent<Utility::FillPanel>("FillPanel");
    registry.RegisterComponent<Utility::VXEventTrigger>("VXEventTrigger");
    registry.RegisterComponent<SafeArea>("SafeArea");
}

}  // namespace VX
