// The menu panel's set-up. Both pages are woken before the header picks one, so
// the dance buttons can be set up while their page is hidden.
#include "game/menu/UpgradePanel.h"

#include "engine/data/Fields.h"
#include "framework/core/Required.h"
#include "game/menu/DanceButtonController.h"
#include "game/menu/HeaderController.h"

void UpgradePanel::Describe(engine::Fields& fields) {
    PanelManager::Describe(fields);
    fields.Add("dancesPanel", dancesPanel);
    fields.Add("upgradePanel", upgradePanel);
}

void UpgradePanel::Initialize() {
    engine::SceneObject& dances = VX::Required(dancesPanel, *this, "dancesPanel");
    dances.SetActive(true);
    VX::Required(upgradePanel, *this, "upgradePanel").SetActive(true);
    PanelManager::Initialize();
    Appear(nullptr);

    headerController = GetObject().GetComponentInChildren<Game::HeaderController>();
    danceButtonsController = GetObject().GetComponentInChildren<Game::DanceButtonController>(true);
    VX::Required(headerController, *this, "headerController").Initialize();
    VX::Required(danceButtonsController, *this, "danceButtonsController").Initialize();
    dances.SetActive(false);
}
