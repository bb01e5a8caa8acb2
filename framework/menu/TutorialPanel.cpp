// The tutorial hint follows the level: hidden at the start, back at every change.
#include "framework/menu/TutorialPanel.h"

#include <stdexcept>
#include <string>

#include "engine/data/Fields.h"
#include "framework/core/EditorGameSettings.h"
#include "framework/core/MainManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/events/EventManager.h"

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;
using VX::Managers::Events::SimpleCallback;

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
    bus.Register(EventTypes::LevelStart, SimpleCallback(this, &TutorialPanel::Hide), false);
    bus.Register(EventTypes::LevelFinish, SimpleCallback(this, &TutorialPanel::Show), false);
    bus.Register(EventTypes::LevelRestart, SimpleCallback(this, &TutorialPanel::Show), false);

    const int scheme = static_cast<int>(controllerType());
    tutorialId = scheme - 1;
    if (controllerType() != VX::ControllerType::None) {
        if (tutorialId >= static_cast<int>(tutorialPanels.size())) {
            throw std::out_of_range("TutorialPanel: no hint for control scheme " +
                                    std::to_string(scheme));
        }
        if (!tutorialPanels[tutorialId]) {
            throw VX::NullReferenceError("TutorialPanel: the hint for control scheme " +
                                         std::to_string(scheme) + " is not set");
        }
        tutorialPanels[tutorialId]->SetActive(true);
    }
    Appear(nullptr);
}

void TutorialPanel::Hide(VX::Managers::Events::EventArgs*) {
    GetObject().SetActive(false);
}

void TutorialPanel::Show(VX::Managers::Events::EventArgs*) {
    GetObject().SetActive(true);
}
