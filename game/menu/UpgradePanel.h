// The game's menu panel at the bottom of the screen: the header tabs over the
// upgrades page and the dances page.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/floor/LevelMenu.h"
#include "game/menu/DanceButtonController.h"
#include "game/menu/HeaderController.h"

class UpgradePanel : public Game::LevelMenu {
  public:
    /// Called by the level root once per level load: shows the panel, sets up the header and
    /// the dance buttons, and opens on the upgrades page. Throws NullReferenceError when a page,
    /// the header or the dance button controller is missing.
    void Initialize() override;

    /// Null before Initialize.
    Game::HeaderController* Header() const { return headerController.Get(); }
    /// Null before Initialize.
    Game::DanceButtonController* DanceButtonsController() const {
        return danceButtonsController.Get();
    }

    void Describe(engine::Fields& fields) override;

  private:
    engine::Ref<Game::HeaderController> headerController;
    engine::Ref<Game::DanceButtonController> danceButtonsController;
    engine::Ref<engine::SceneObject> dancesPanel;
    engine::Ref<engine::SceneObject> upgradePanel;
};
