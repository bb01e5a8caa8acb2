// The item panel's steps in the level flow.
#include "framework/incremental_idle/UpgradePanel.h"

#include <string>

#include "engine/data/Fields.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/incremental_idle/UpgradeButton.h"
#include "framework/incremental_idle/UpgradeItemData.h"

namespace VX::GameMechanics::IncrementalIdle {

void UpgradePanel::Describe(engine::Fields& fields) {
    VXBehaviour::Describe(fields);
    fields.Add("itemDatas", itemDatas);
    fields.Add("upgradeButtons", upgradeButtons);
}

void UpgradePanel::OnSceneLoadComplete() {
    InitializeUpgrade();
}

// The lines load first, so a button's Initialize finds their stored level and price already in
// place. The listener is added last: an empty entry in either list throws before it, and then no
// subscription is left behind.
void UpgradePanel::InitializeUpgrade() {
    InitializeItems();
    InitializeButtons();
    // Automatic: the sweep at the level's end takes it off before the next load lists it again.
    Managers::MainManager::Instance(GetEngine())
        .EventManager()
        .Listen<Managers::Events::EventTypes::LevelSuccess>(this, &UpgradePanel::OnLevelSuccess,
                                                            true);
}

void UpgradePanel::InitializeItems() {
    for (std::size_t i = 0; i < itemDatas.size(); ++i) {
        Line(i).Initialize();
    }
}

void UpgradePanel::InitializeButtons() {
    for (std::size_t i = 0; i < upgradeButtons.size(); ++i) {
        // The index goes into the name handed to Required, so a failure can tell which entry is
        // empty, such as upgradeButtons[2].
        Required(upgradeButtons[i], *this, "upgradeButtons[" + std::to_string(i) + "]")
            .Initialize();
    }
}

// ResetData writes only to the store. The lines in memory keep their level and value until
// InitializeItems runs again after the next load.
void UpgradePanel::OnLevelSuccess() {
    for (std::size_t i = 0; i < itemDatas.size(); ++i) {
        Line(i).ResetData();
    }
}

// The index is not checked against the list; both callers stay below itemDatas.size().
UpgradeItemData& UpgradePanel::Line(std::size_t index) const {
    return Required(itemDatas[index], *this, "itemDatas[" + std::to_string(index) + "]");
}

}  // namespace VX::GameMechanics::IncrementalIdle
