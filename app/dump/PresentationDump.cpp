// Each member reads the hub's managers as they are; before the hub exists a member
// is empty rather than an error, so an early dump still writes.
#include "app/dump/PresentationDump.h"

#include "engine/audio/AudioMixer.h"
#include "engine/base/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MainManager.h"
#include "framework/menu/CurrencyUI.h"
#include "framework/menu/GamePanel.h"
#include "framework/menu/LoadingPanel.h"
#include "framework/menu/MenuManager.h"
#include "framework/menu/SettingsPanel.h"
#include "framework/menu/TutorialPanel.h"
#include "framework/persistence/CurrencyManager.h"
#include "framework/utility/ColorController.h"
#include "game/debug/DebugOverlay.h"
#include "game/debug/DebugView.h"
#include "game/economy/BoostBadge.h"
#include "game/menu/AwayPanel.h"

namespace danceclub {
namespace {

using nlohmann::json;
using VX::Managers::MainManager;

/// The menus once they have started, else null.
VX::Managers::MenuManager* Menus(engine::Engine& engine) {
    // Menus that exist but have not finished initializing count as absent. MoneyMember,
    // PanelsMember and WipeMember rely on this: one null test is enough before they reach for a
    // panel.
    auto* menus = engine.FindFirstActive<VX::Managers::MenuManager>();
    return menus && menus->IsInitialized() ? menus : nullptr;
}

// Pairs each currency of the hub with its display on the game panel by index, so the array follows
// the order of the currency list. Without a hub or started menus the array is empty.
json MoneyMember(engine::Engine& engine) {
    json money = json::array();
    auto* hub = engine.FindFirstActive<MainManager>();
    VX::Managers::MenuManager* menus = Menus(engine);
    if (!hub || !menus) {
        return money;
    }
    const auto& currencies = hub->CurrencyManager().currencies;
    const VX::Managers::Menu::GamePanel& panel = menus->GamePanel();
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        // "shown" and "text" start as JSON null and are filled in below when the panel has a
        // display at this index. With three currencies and two displays, entries 0 and 1 get both
        // values and entry 2 keeps its nulls.
        json entry = {{"stored", currencies[i].currencyAmount},
                      {"promised", hub->CurrencyManager().Promised(static_cast<int>(i))},
                      {"shown", json()},
                      {"text", json()}};
        // The two lists may differ in length, so this bound must come before the index is used on
        // the panel.
        if (i < panel.CurrencyPanelCount()) {
            const VX::Managers::Menu::CurrencyUI& display =
                panel.CurrencyPanel(static_cast<int>(i));
            entry["shown"] = display.CurrencyAmount();
            entry["text"] = display.CurrencyAmountText().GetText();
        }
        money.push_back(std::move(entry));
    }
    return money;
}

// A panel without a canvas group still gets all three keys, with "alpha" and "interactable" null,
// so null means "no group" and not "fully transparent" or "disabled".
json PanelState(const VX::Managers::Menu::PanelManager& panel) {
    const engine::CanvasGroup* group = panel.CanvasGroup();
    return {{"active", panel.GetObject().IsActiveSelf()},
            {"alpha", group ? json(group->Alpha()) : json()},
            {"interactable", group ? json(group->Interactable()) : json()}};
}

json PanelsMember(engine::Engine& engine) {
    json panels = json::object();
    VX::Managers::MenuManager* menus = Menus(engine);
    if (!menus) {
        return panels;
    }
    panels["GamePanel"] = PanelState(menus->GamePanel());
    panels["TutorialPanel"] = PanelState(menus->TutorialPanel());
    panels["SettingsPanel"] = PanelState(menus->SettingsPanel());
    panels["FailPanel"] = PanelState(menus->FailPanel());
    // The key differs from the accessor here: whoever reads the dump finds SuccessPanel() under
    // "WinPanel".
    panels["WinPanel"] = PanelState(menus->SuccessPanel());
    panels["LoadingPanel"] = PanelState(menus->LoadingPanel());
    panels["UpgradePanel"] = PanelState(menus->UpgradePanel());
    // The away panel is searched for in the engine rather than taken from the menus. Its key is
    // missing when none is found, and with several the first one found is reported.
    const std::vector<Game::AwayPanel*> away = engine.FindAll<Game::AwayPanel>(true);
    if (!away.empty()) {
        json state = PanelState(*away.front());
        state["text"] = away.front()->AwayText().GetText();
        state["pending"] = away.front()->Pending();
        panels["AwayPanel"] = std::move(state);
    }
    return panels;
}

// Null until the menus have started, because the wipe is reached through their loading panel.
json WipeMember(engine::Engine& engine) {
    VX::Managers::MenuManager* menus = Menus(engine);
    if (!menus) {
        return json();
    }
    const LooneyToonsScript& wipe = menus->LoadingPanel().LooneyToons();
    return {{"width", wipe.CurrentWidth()}, {"open", wipe.OpenWidth()}};
}

json MixerMember(engine::Engine& engine) {
    json mixer = json::object();
    // Written before the audio manager is looked up, since the count comes from the engine's own
    // output: it is in the dump even when there is no music mixer to read.
    mixer["underruns"] = engine.Audio().Output().Underruns();
    auto* audio = engine.FindFirstActive<VX::Managers::Audio::AudioManager>();
    engine::AudioMixer* music = audio ? audio->MusicMixer() : nullptr;
    if (!music) {
        return mixer;
    }
    for (const char* name : {"SoundVolume", "MusicVolume", "MusicLowpass"}) {
        // The result of GetFloat decides, not the value: a parameter the mixer cannot give becomes
        // null, which keeps it apart from a real 0.
        float value = 0;
        mixer[name] = music->GetFloat(name, value) ? json(value) : json();
    }
    return mixer;
}

// One entry per recorded pulse, in the order the engine lists them; an empty array means there are
// none.
json HapticsMember(engine::Engine& engine) {
    json pulses = json::array();
    for (const engine::HapticPulse& pulse : engine.Haptics().Pulses()) {
        pulses.push_back({{"kind", engine::EnumName(pulse.kind)},
                          {"time", pulse.gameTime},
                          {"fallback", pulse.fallback}});
    }
    return pulses;
}

// Four plain numbers in braces become a JSON array, not an object: opaque red is written as [1.0,
// 0.0, 0.0, 1.0]. The order is red, green, blue, alpha.
json Color(const glm::vec4& color) {
    return {color.r, color.g, color.b, color.a};
}

json ReducedMotionMember(engine::Engine& engine) {
    return engine.Tweens().ReducedMotion();
}

// Null for the whole member means no active badge was found; a null "text" inside it means the
// badge's object carries no Text component.
json BoostSignMember(engine::Engine& engine) {
    auto* badge = engine.FindFirstActive<Game::BoostBadge>();
    if (!badge) {
        return json();
    }
    const engine::Text* text = badge->GetObject().GetComponent<engine::Text>();
    return {{"shown", badge->IsShown()}, {"text", text ? json(text->GetText()) : json()}};
}

json BackgroundMember(engine::Engine& engine) {
    auto* background = engine.FindFirstActive<ColorController>();
    if (!background) {
        return json();
    }
    return {{"top", Color(background->BgTopColor())},
            {"bottom", Color(background->BgBottomColor())}};
}

// "showPoints" is asked of DebugView and not of the overlay, yet it is reported only while an
// active overlay is found.
json DebugOverlayMember(engine::Engine& engine) {
    auto* overlay = engine.FindFirstActive<Game::DebugOverlay>();
    if (!overlay) {
        return json();
    }
    return {{"shown", overlay->IsShown()},
            {"showPoints", Game::DebugView::ShowPoints(engine)},
            {"moneyPerSecond", overlay->MoneyPerSecond()}};
}

}  // namespace

// These names share one space with all other members of the dump, and StateDump::Add throws on a
// repeated one. The order here sets the order in which the writers run; the JSON object itself
// sorts its keys by name.
void AddPresentationMembers(StateDump& dump) {
    dump.Add("money", MoneyMember);
    dump.Add("panels", PanelsMember);
    dump.Add("wipe", WipeMember);
    dump.Add("mixer", MixerMember);
    dump.Add("haptics", HapticsMember);
    dump.Add("reducedMotion", ReducedMotionMember);
    dump.Add("boostSign", BoostSignMember);
    dump.Add("background", BackgroundMember);
    dump.Add("debugOverlay", DebugOverlayMember);
}

}  // namespace danceclub
