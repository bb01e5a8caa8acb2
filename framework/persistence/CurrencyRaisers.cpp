// EventRunner's currency raisers, defined beside the currencies they read: the bus below
// knows no currency, so the raisers that guard and price a change live up here.
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"
#include "framework/persistence/CurrencyManager.h"

namespace VX::Managers::Events {

void EventRunner::EarnCurrency(engine::Engine& engine, int currencyId, float amount,
                               bool addIncrementally) {
    MainManager& hub = MainManager::Instance(engine);
    const float balance = hub.CurrencyManager().At(currencyId).BalanceAfter(amount);
    CurrencyArgs args(currencyId, amount, addIncrementally, balance);
    hub.EventManager().Raise<EventTypes::CurrencyEarned>(args);
}

bool EventRunner::SpendCurrency(engine::Engine& engine, int currencyId, float amount,
                                bool incremental) {
    MainManager& hub = MainManager::Instance(engine);
    const Currencies::Currency& currency = hub.CurrencyManager().At(currencyId);
    // Written as "not smaller" so that a NaN amount is refused rather than spent; spending
    // less than nothing would pay the buyer.
    if (!(currency.currencyAmount >= amount) || !(amount >= 0)) {
        return false;
    }
    CurrencyArgs args(currencyId, amount, incremental, currency.BalanceAfter(-amount));
    hub.EventManager().Raise<EventTypes::CurrencySpent>(args);
    return true;
}

}  // namespace VX::Managers::Events
