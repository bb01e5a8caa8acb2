// The hint of the configured control scheme, shown from start-up and after every
// level change until the level starts.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/core/ControllerType.h"
#include "framework/menu/PanelManager.h"

class TutorialPanel : public VX::Managers::Menu::PanelManager {
  public:
    /// Registers the show and hide callbacks, shows the scheme's hint and fades in.
    void Initialize() override;

    /// The control scheme of the framework's editor settings.
    VX::ControllerType controllerType() const;
    int TutorialId() const { return tutorialId; }

    void Describe(engine::Fields& fields) override;

  private:
    void Hide();
    void Show();

    /// The hint of control scheme k is element k - 1.
    std::vector<engine::Ref<engine::SceneObject>> tutorialPanels;
    int tutorialId = -1;
};
