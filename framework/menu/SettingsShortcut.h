// Escape opens the settings panel and, pressed again, closes it, as the panel's
// own buttons do; it waits while the loading panel covers a level change.
#pragma once

#include "engine/core/Component.h"

namespace VX::Managers::Menu {

class SettingsShortcut : public engine::Component {
  public:
    void OnUpdate() override;
};

}  // namespace VX::Managers::Menu
