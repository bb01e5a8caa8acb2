// The tutorial hint follows the level: hidden at the start, back at every change.
#include "framework/menu/TutorialPanel.h"

#include <stdexcept>
#include <string>

#include "engine/data/Fields.h"
#include "framework/core/EditorGameSettings.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;

// Shows the hint that matches the configured control scheme and ties its visibility to the level
// events. Initialize subscribes Hide and Show to the bus, activates one element of tutorialPanels
// and fades the whole panel in; after that the events only switch the panel's object on and off.
void TutorialPanel::Describe(engine::Fields& fields) {
    PanelManager::Describe(fields);
    fields.Add("tutorialPanels", tutorialPanels);
}

VX::ControllerType TutorialPanel::controllerType() const {
    return MainManager::Instance(GetEngine()).EditorGameSettings().controllerType;
}

void TutorialPanel::Initialize() {
    PanelManager::Initialize();
    VX::Managers::Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::LevelStart>(this, &TutorialPanel::Hide, false);
    bus.Listen<EventTypes::LevelFinish>(this, &TutorialPanel::Show, false);
    bus.Listen<EventTypes::LevelRestart>(this, &TutorialPanel::Show, false);

    const int scheme = static_cast<int>(controllerType());
    // Scheme 2 selects element 1. With three hints, scheme 4 gives index 3 and throws below rather
    // than reading past the end of the vector; None skips the lookup.
    tutorialId = scheme - 1;
    if (controllerType() != VX::ControllerType::None) {
        if (tutorialId >= static_cast<int>(tutorialPanels.size())) {
            throw std::out_of_range("TutorialPanel: no hint for control scheme " +
                                    std::to_string(scheme));
        }
        VX::Required(tutorialPanels[tutorialId], *this,
                     "tutorialPanels[" + std::to_string(tutorialId) + "]")
            .SetActive(true);
    }
    Appear(nullptr);
}

void TutorialPanel::Hide() {
    // Switches the object off directly instead of calling Disappear, so the alpha is left alone
    // and Show needs no fade to bring the hint back.
    GetObject().SetActive(false);
}

void TutorialPanel::Show() {
    GetObject().SetActive(true);
}
