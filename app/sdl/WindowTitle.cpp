// The money is the balance, not the display that counts towards it.
#include "app/sdl/WindowTitle.h"

#include "engine/platform/sdl/Window.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/menu/CurrencyUI.h"
#include "framework/menu/GamePanel.h"
#include "framework/menu/MenuManager.h"
#include "framework/persistence/CurrencyManager.h"

namespace danceclub {
namespace {

/// "$1234.5", or none before the menus run.
std::optional<std::string> MoneyText(engine::Engine& engine) {
    auto* hub = engine.FindFirstActive<VX::Managers::MainManager>();
    auto* menus = engine.FindFirstActive<VX::Managers::MenuManager>();
    // The order matters: each pointer is tested before it is used, and both lists are known to
    // hold an element before index 0 is read below.
    if (!hub || !menus || !menus->IsInitialized() || menus->GamePanel().CurrencyPanelCount() == 0 ||
        hub->CurrencyManager().currencies.empty()) {
        return std::nullopt;
    }
    return VX::Managers::Menu::CurrencyUI::AmountText(
        menus->GamePanel().CurrencyPanel(0).CurrencySign(),
        hub->CurrencyManager().currencies[0].currencyAmount);
}

}  // namespace

std::string WindowTitle::Text(const std::optional<std::string>& money) {
    return money ? std::string(kWindowTitle) + " - " + *money : std::string(kWindowTitle);
}

void WindowTitle::Update(engine::Engine& engine, engine::Window& window) {
    if (!window.IsInBackground()) {
        // Forgetting the time lets the next background frame write the money at once instead of
        // waiting out an old interval.
        moneyShownAt.reset();
        window.SetTitle(Text(std::nullopt));
        return;
    }
    const WallClock::time_point now = WallClock::now();
    // With the money written at 10.0 s, a call at 10.5 s leaves the title alone and one at 11.0 s
    // writes it again.
    if (moneyShownAt && now - *moneyShownAt < std::chrono::duration<double>(refreshSeconds)) {
        return;
    }
    // Stamped even when MoneyText gives none, so the next try waits refreshSeconds too.
    moneyShownAt = now;
    window.SetTitle(Text(MoneyText(engine)));
}

}  // namespace danceclub
