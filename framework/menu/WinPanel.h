// The panel shown after a won level, with a button that goes on to the next.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/menu/PanelManager.h"

namespace VX::Managers::Menu {

class WinPanel : public PanelManager {
  public:
    /// Fades in and shows the stored level index as it is when shown: by then the level flow
    /// has advanced it, so it is the number of the level just won.
    void Appear(Events::EventArgs* eventArgs) override;
    /// Fades out and starts the loading sequence that ends in LevelFinish.
    void HandleNextLevel();

    void Describe(engine::Fields& fields) override;
    void DescribeActions(engine::Actions& actions) override;

  private:
    engine::Ref<engine::Text> levelText;
};

}  // namespace VX::Managers::Menu
