// The menu panel a level sets up once its controllers are: the floor knows only this
// face of it, so that the menu may build on the floor and not the other way round.
#pragma once

#include "framework/menu/PanelManager.h"

namespace Game {

/// The level root initializes the first active one after the level's controllers, once per
/// level load. A panel base rather than a second interface keeps the menu's type a single
/// chain, which the many component searches of a frame walk quickly.
class LevelMenu : public VX::Managers::Menu::PanelManager {};

}  // namespace Game
