// The panel that greets a returning player with what the club earned meanwhile, and
// credits it when they press its button.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/menu/PanelManager.h"

namespace engine {
class SceneObject;
}

namespace Game {

class AwayPanel : public VX::Managers::Menu::PanelManager {
  public:
    /// The saved game's key: money shown and not collected yet, offered again next run.
    static constexpr const char* pendingKey = "AwayPending";

    /// Adds `amount` to what waits to be collected (and to the save), writes the message and
    /// fades in.
    void Show(float amount);
    /// Fades out and sends what waits as a label flying from the button to the money display,
    /// which earns it when it lands; nothing when nothing waits.
    void Collect();

    /// Earned while away and not collected yet.
    float Pending() const { return pending; }
    /// The message shown; throws NullReferenceError when `awayText` is not set.
    engine::Text& AwayText() const;

    void Describe(engine::Fields& fields) override;
    void DescribeActions(engine::Actions& actions) override;

  private:
    engine::Ref<engine::Text> awayText;
    engine::Ref<engine::SceneObject> collectButton;
    float pending = 0;
};

}  // namespace Game
