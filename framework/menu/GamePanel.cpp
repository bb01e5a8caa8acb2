// The game panel's listeners are the manager scene's, registered once for the whole run.
#include "framework/menu/GamePanel.h"

#include <stdexcept>
#include <string>

#include "engine/data/Fields.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "framework/core/AssetManager.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/menu/CurrencyUI.h"
#include "framework/menu/LevelLabel.h"
#include "framework/persistence/CurrencyManager.h"
#include "framework/scene/LevelIndex.h"

namespace VX::Managers::Menu {

using Events::EventTypes;

void GamePanel::Describe(engine::Fields& fields) {
    PanelManager::Describe(fields);
    fields.Add("settingsButton", settingsButton);
    fields.Add("levelText", levelText);
    fields.Add("nextLevelText", nextLevelText);
    fields.Add("currencyPanels", currencyPanels);
    fields.Add("currencyParent", currencyParent);
}

// Builds one display per currency in the order of the hub's list, so a currency's index there is
// also its index in currencyPanels. ShowBalance, LevelLoaded and CurrencyPanel all rely on that
// match. It appends displays and registers listeners without clearing earlier ones, so it has to
// run once.
void GamePanel::Initialize() {
    PanelManager::Initialize();
    Appear(nullptr);

    MainManager& hub = MainManager::Instance(GetEngine());
    Events::EventManager& bus = hub.EventManager();
    // Spending and earning share one handler because the event carries the resulting balance, not
    // the change.
    bus.Listen<EventTypes::CurrencySpent>(this, &GamePanel::ShowBalance, false);
    bus.Listen<EventTypes::CurrencyEarned>(this, &GamePanel::ShowBalance, false);
    // A finished level and a restarted one need the same thing here: the settings button hidden
    // until LevelLoaded shows it again.
    bus.Listen<EventTypes::LevelFinish>(this, &GamePanel::LevelRestart, false);
    bus.Listen<EventTypes::LevelRestart>(this, &GamePanel::LevelRestart, false);
    bus.Listen<EventTypes::LevelLoaded>(this, &GamePanel::LevelLoaded, false);

    // Looked up before the loop, so a missing template is reported even when the currency list is
    // empty.
    const engine::Template* prefab = hub.AssetManager().GetPrefab("CurrencyUI");
    if (!prefab) {
        throw NullReferenceError(Description() +
                                 ": the asset registry has no template \"CurrencyUI\"");
    }
    engine::SceneObject& parent = CurrencyParent();
    const engine::Transform& pose = parent.GetTransform();
    for (const Currencies::Currency& currency : hub.CurrencyManager().currencies) {
        // Made under the parent rather than as a root: the active scene may still be the
        // start-up scene, which goes away with everything at its roots.
        engine::SceneObject& copy = GetEngine().Instantiate(*prefab, &parent);
        copy.GetTransform().SetPosition(pose.Position());
        copy.GetTransform().SetRotation(pose.Rotation());
        auto* display = copy.GetComponent<CurrencyUI>();
        if (!display) {
            throw NullReferenceError(Description() +
                                     ": the root of template \"CurrencyUI\" has no CurrencyUI");
        }
        // The position in this list becomes the id: the third currency's display lands at index 2.
        currencyPanels.emplace_back(display);
        // Goes through SetCurrency, so a starting amount different from the one the copy already
        // holds also plays the punch.
        display->Initialize(currency.currencyImage, currency.currencySign, currency.currencyAmount);
    }
}

void GamePanel::ShowBalance(const Events::CurrencyArgs& args) {
    CurrencyUI& display = CurrencyPanel(args.currencyId);
    if (args.addIncrementally) {
        display.SetCurrencyIncremental(args.balance);
    } else {
        display.SetCurrency(args.balance);
    }
}

// An unset button is tolerated here, whereas LevelLoaded requires it.
void GamePanel::LevelRestart() {
    if (engine::SceneObject* button = settingsButton.Get()) {
        button->SetActive(false);
    }
}

// Both labels are optional and skipped when unset. Every display is then brought to its currency's
// current amount at once, without a count; one that already shows that amount does not punch.
void GamePanel::LevelLoaded() {
    // Widened, so that no stored number overflows when counted from one.
    const long long level = Scene::StoredLevelIndex(GetEngine().Preferences());
    if (engine::Text* text = levelText.Get()) {
        // The stored index counts from zero: index 4 is labelled as level 5, and the next level as
        // 6.
        text->SetText(LevelLabel(level + 1));
    }
    if (engine::Text* text = nextLevelText.Get()) {
        text->SetText(std::to_string(level + 2));
    }
    Required(settingsButton, *this, "settingsButton").SetActive(true);
    const auto& currencies = MainManager::Instance(GetEngine()).CurrencyManager().currencies;
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        CurrencyPanel(static_cast<int>(i)).SetCurrency(currencies[i].currencyAmount);
    }
}

// With three displays, ids 0 to 2 pass, while -1 and 3 throw std::out_of_range, as does any id
// before Initialize has filled the list. A valid id whose display no longer exists throws
// NullReferenceError instead.
CurrencyUI& GamePanel::CurrencyPanel(int currencyId) const {
    if (currencyId < 0 || static_cast<std::size_t>(currencyId) >= currencyPanels.size()) {
        throw std::out_of_range("GamePanel: no display for currency " + std::to_string(currencyId));
    }
    CurrencyUI* display = currencyPanels[static_cast<std::size_t>(currencyId)].Get();
    if (!display) {
        throw NullReferenceError("GamePanel: the display of currency " +
                                 std::to_string(currencyId) + " is gone");
    }
    return *display;
}

engine::SceneObject& GamePanel::CurrencyParent() const {
    return Required(currencyParent, *this, "currencyParent");
}

}  // namespace VX::Managers::Menu
