// Tells the player on screen that progress cannot be saved, once, for as long as the
// preference store's saving fails (the game goes on meanwhile), and takes the notice away
// when saving works again.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/menu/PanelManager.h"

namespace VX::Managers::Menu {

class SaveNotice : public engine::Component {
  public:
    void OnStart() override;
    void OnUpdate() override;

    /// Whether the notice is up (or fading in); it fades out after saving works again.
    bool Shown() const { return shown; }
    /// What the notice says.
    const std::string& Message() const;

    void Describe(engine::Fields& fields) override;

  private:
    /// Kept on an object of its own, which the panel deactivates when it has faded out.
    engine::Ref<PanelManager> panel;
    engine::Ref<engine::Text> message;
    bool shown = false;
};

}  // namespace VX::Managers::Menu
