// The panel shown during play: the level number, one display per currency and
// the settings button; it follows the currency and level events.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/events/EventArgs.h"
#include "framework/menu/PanelManager.h"

namespace engine {
class Text;
}

namespace VX::Managers::Menu {

class CurrencyUI;

class GamePanel : public PanelManager {
  public:
    /// The base Initialize, then Appear; listens permanently to the currency and level events
    /// and makes one display per currency from the registry template "CurrencyUI" under
    /// currencyParent. Throws NullReferenceError when the template or a reference is missing.
    void Initialize() override;

    /// CurrencyEarned and CurrencySpent: the display of the record's currency shows the balance
    /// the record carries, counting to it when the change is incremental.
    void ShowBalance(const Events::CurrencyArgs& args);
    /// The older name of ShowBalance, kept for the callers that know it.
    void SpendMoney(const Events::CurrencyArgs& args) { ShowBalance(args); }
    /// LevelFinish and LevelRestart: the settings button is hidden until the next level is
    /// loaded, so the settings cannot restart a level that is already going away.
    void LevelRestart();
    /// LevelLoaded: the level texts from the stored "Level", the settings button shown, and
    /// every display set to its currency's balance.
    void LevelLoaded();

    /// The display of currency `currencyId`. Throws std::out_of_range when there is none and
    /// NullReferenceError when it is gone.
    CurrencyUI& CurrencyPanel(int currencyId) const;
    std::size_t CurrencyPanelCount() const { return currencyPanels.size(); }
    engine::SceneObject* SettingsButton() const { return settingsButton.Get(); }

    void Describe(engine::Fields& fields) override;

  private:
    engine::SceneObject& CurrencyParent() const;

    engine::Ref<engine::SceneObject> settingsButton;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nextLevelText;
    /// Display i belongs to currency i.
    std::vector<engine::Ref<CurrencyUI>> currencyPanels;
    engine::Ref<engine::SceneObject> currencyParent;
};

}  // namespace VX::Managers::Menu
