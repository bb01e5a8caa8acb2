// Owns the screen's panels and switches them on the level events. For now it
// holds the game panel and starts it once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/menu/GamePanel.h"

namespace VX::Managers {

/// NOTE: The hub starts the menus while the manager scene wakes, and a panel can only start its
/// fade once its own object is awake: the menus' object comes before the hub's in that scene.
class MenuManager : public engine::Component {
  public:
    bool youWin = false;
    bool gameOver = false;
    bool isInitialized = false;

    /// Runs once; later calls do nothing. Initializes the game panel.
    void Initialize();

    /// Throws NullReferenceError when gamePanel is not set.
    Menu::GamePanel& GamePanel() const;

    void Describe(engine::Fields& fields) override;

  private:
    engine::Ref<Menu::GamePanel> gamePanel;
};

}  // namespace VX::Managers
