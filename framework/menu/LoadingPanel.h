// The panel over a level change: instead of fading, it closes and opens the wipe.
#pragma once

#include "engine/core/Ref.h"
#include "framework/menu/LooneyToonsScript.h"
#include "framework/menu/PanelManager.h"

namespace VX::Managers::Menu {

class LoadingPanel : public PanelManager {
  public:
    /// Closes the wipe over appearTime; a BoolArgs true makes it end in LevelFinish, anything
    /// else in LevelRestart.
    void Appear(Events::EventArgs* args) override;
    /// Opens the wipe over disappearTime.
    void Disappear() override;
    /// Deactivates the panel's object.
    void Close();

    LooneyToonsScript& LooneyToons() const;

    void Describe(engine::Fields& fields) override;
    void DescribeActions(engine::Actions& actions) override;

  private:
    engine::Ref<LooneyToonsScript> looneyToons;
};

}  // namespace VX::Managers::Menu
