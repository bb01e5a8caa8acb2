// The game's menu panel at the bottom of the screen: the header tabs over the
// upgrades page and the dances page.
#pragma once

#include "framework/menu/PanelManager.h"

class UpgradePanel : public VX::Managers::Menu::PanelManager {
  public:
    /// Called by the level root once per level load.
    void Initialize() override;
};
