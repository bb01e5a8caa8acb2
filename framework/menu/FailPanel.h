// The panel shown after a failed level, with a button that restarts it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/menu/PanelManager.h"

namespace VX::Managers::Menu {

class FailPanel : public PanelManager {
  public:
    /// Fades in and shows the number of the level being played.
    void Appear(Events::EventArgs* eventArgs) override;
    /// Fades out and starts the loading sequence that ends in LevelRestart.
    void HandleRestartButton();

    void Describe(engine::Fields& fields) override;
    void DescribeActions(engine::Actions& actions) override;

  private:
    engine::Ref<engine::Text> levelText;
};

}  // namespace VX::Managers::Menu
