// The upgrade lines and their buttons: sets them up after every level load, and
// clears the stored lines when a level is won.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/VXBehaviour.h"

namespace VX::GameMechanics::IncrementalIdle {

class UpgradeButton;
class UpgradeItemData;

class UpgradePanel : public VXBehaviour {
  public:
    /// Set up in order, each after every line.
    std::vector<engine::Ref<UpgradeButton>> upgradeButtons;

    /// The lines, set up in order.
    std::vector<UpgradeItemData*>& ItemDatas() { return itemDatas; }
    const std::vector<UpgradeItemData*>& ItemDatas() const { return itemDatas; }

    /// InitializeUpgrade.
    void OnSceneLoadComplete() override;
    /// The lines, then the buttons, then OnLevelSuccess on LevelSuccess until the level ends.
    /// Throws NullReferenceError for an empty entry in either list.
    void InitializeUpgrade();
    void InitializeItems();
    void InitializeButtons();
    /// Stores every line back at its start; the argument is ignored.
    void OnLevelSuccess();

    void Describe(engine::Fields& fields) override;

  private:
    UpgradeItemData& Line(std::size_t index) const;

    std::vector<UpgradeItemData*> itemDatas;
};

}  // namespace VX::GameMechanics::IncrementalIdle
