// The menus, panels, widgets and money effects by name.
#include "framework/menu/MenuTypes.h"

#include "framework/menu/CurrencyDropElementController.h"
#include "framework/menu/CurrencyDropManager.h"
#include "framework/menu/CurrencyDropText.h"
#include "framework/menu/CurrencyUI.h"
#include "framework/menu/FailPanel.h"
#include "framework/menu/FillPanel.h"
#include "framework/menu/GamePanel.h"
#include "framework/menu/IncrementText.h"
#include "framework/menu/LoadingPanel.h"
#include "framework/menu/LooneyToonsScript.h"
#include "framework/menu/MenuManager.h"
#include "framework/menu/SafeArea.h"
#include "framework/menu/SaveNotice.h"
#include "framework/menu/SettingsPanel.h"
#include "framework/menu/SettingsShortcut.h"
#include "framework/menu/TutorialPanel.h"
#include "framework/menu/VXButton.h"
#include "framework/menu/VXEventTrigger.h"
#include "framework/menu/VXToggle.h"
#include "framework/menu/WinPanel.h"

namespace VX {

// Ties a text name to each component class in the given registry, so that data can ask for a
// component by that name. Each name is the class name without its namespace, which puts classes
// from Managers, Menu, Utility and the global scope into one flat set: two classes of the same
// bare name would claim the same entry. The strings are what data refers to, so renaming a class
// in code must leave its string alone unless the data changes with it.
void RegisterMenuTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<Managers::MenuManager>("MenuManager");
    registry.RegisterComponent<Managers::CurrencyDropManager>("CurrencyDropManager");
    registry.RegisterComponent<Managers::CurrencyDropText>("CurrencyDropText");
    registry.RegisterComponent<Managers::CurrencyDropElementController>(
        "CurrencyDropElementController");
    registry.RegisterComponent<Managers::Menu::CurrencyUI>("CurrencyUI");
    registry.RegisterComponent<Managers::Menu::GamePanel>("GamePanel");
    registry.RegisterComponent<::IncrementText>("IncrementText");
    // The base class is registered beside the panels derived from it, so a panel that needs
    // nothing but the fades can use it directly. MenuManager's failPanel, successPanel and
    // upgradePanel are references to this type.
    registry.RegisterComponent<Managers::Menu::PanelManager>("PanelManager");
    registry.RegisterComponent<Managers::Menu::FailPanel>("FailPanel");
    registry.RegisterComponent<Managers::Menu::WinPanel>("WinPanel");
    registry.RegisterComponent<Managers::Menu::LoadingPanel>("LoadingPanel");
    registry.RegisterComponent<LooneyToonsScript>("LooneyToonsScript");
    registry.RegisterComponent<SettingsPanel>("SettingsPanel");
    registry.RegisterComponent<Managers::Menu::SettingsShortcut>("SettingsShortcut");
    registry.RegisterComponent<TutorialPanel>("TutorialPanel");
    registry.RegisterComponent<VXButton>("VXButton");
    registry.RegisterComponent<VXToggle>("VXToggle");
    registry.RegisterComponent<Utility::FillPanel>("FillPanel");
    registry.RegisterComponent<Utility::VXEventTrigger>("VXEventTrigger");
    registry.RegisterComponent<SafeArea>("SafeArea");
    registry.RegisterComponent<Managers::Menu::SaveNotice>("SaveNotice");
}

}  // namespace VX
