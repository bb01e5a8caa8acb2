// The money goes through the normal earn path, so the display counts it as any earning.
#include "game/menu/AwayPanel.h"

#include <string>

#include "engine/core/Actions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/menu/CurrencyDropManager.h"
#include "framework/menu/CurrencyUI.h"
#include "framework/menu/GamePanel.h"
#include "framework/menu/MenuManager.h"

namespace Game {
namespace {

/// The money, the one currency the floor earns.
constexpr int moneyId = 0;

}  // namespace

// Amounts add up: 50 still waiting and 20 more show as 70. The sum is saved before the panel is
// touched. This class does not read the saved key back, so a caller that offers last run's money
// has to pass it in.
void AwayPanel::Show(float amount) {
    pending += amount;
    GetEngine().Preferences().SetFloat(pendingKey, pending);
    VX::Managers::MainManager& hub = VX::Managers::MainManager::Instance(GetEngine());
    const std::string& sign = hub.MenuManager().GamePanel().CurrencyPanel(moneyId).CurrencySign();
    AwayText().SetText("While you were away, the club earned " +
                       VX::Managers::Menu::CurrencyUI::AmountText(sign, pending));
    // Show may be the panel's first use; a missing canvas group means it still has to be set up
    // before it can fade in.
    if (!CanvasGroup()) {
        Initialize();
    }
    Appear(nullptr);
}

void AwayPanel::Collect() {
    // Written as a negated comparison so that NaN stops here too, along with zero and negative
    // amounts.
    if (!(pending > 0)) {
        return;
    }
    // The amount is copied out and cleared, in memory and in the save, before the label flies, so
    // a second press during the fade finds nothing to send.
    const float amount = pending;
    pending = 0;
    GetEngine().Preferences().DeleteKey(pendingKey);
    Disappear();
    const glm::vec3 from =
        VX::Required(collectButton, *this, "collectButton").GetTransform().Position();
    VX::Managers::MainManager::Instance(GetEngine())
        .CurrencyDropManager()
        .FlyCurrencyText(from, amount, moneyId);
}

engine::Text& AwayPanel::AwayText() const {
    return VX::Required(awayText, *this, "awayText");
}

void AwayPanel::Describe(engine::Fields& fields) {
    PanelManager::Describe(fields);
    fields.Add("awayText", awayText);
    fields.Add("collectButton", collectButton);
}

void AwayPanel::DescribeActions(engine::Actions& actions) {
    actions.Add("Collect", [this] { Collect(); });
}

}  // namespace Game
