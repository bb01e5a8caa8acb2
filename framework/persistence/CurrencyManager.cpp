// Earning and spending applied inside the raise; the records carry the new balance, so
// the order of the listeners does not matter.
#include "framework/persistence/CurrencyManager.h"

#include <stdexcept>
#include <string>

#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"

namespace VX::Managers::Currencies {

using Events::EventTypes;

// The position in the list becomes the currency's id and, unless it is per-level, part of its
// store key: entry 2 keeps its balance under "Currency2". Reordering or removing entries therefore
// gives saved balances to other currencies.
void CurrencyManager::Initialize() {
    Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::CurrencyEarned>(this, &CurrencyManager::EarnMoney, false);
    bus.Listen<EventTypes::CurrencySpent>(this, &CurrencyManager::SpendMoney, false);
    // Before the sweep of the level's listeners, which the level's end starts with.
    bus.Listen<EventTypes::LevelRestart>(this, &CurrencyManager::SettleAll, false);
    bus.Listen<EventTypes::LevelFinish>(this, &CurrencyManager::SettleAll, false);
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        currencies[i].Initialize(GetEngine(), static_cast<int>(i));
    }
}

// Applies the change amount, not the new balance the record carries. EarnCurrency worked that
// balance out from the same amount before the raise, so both must keep using the same arithmetic.
void CurrencyManager::EarnMoney(const Events::CurrencyArgs& args) {
    At(args.currencyId).Earn(args.changeAmount);
}

void CurrencyManager::SpendMoney(const Events::CurrencyArgs& args) {
    At(args.currencyId).Spend(args.changeAmount);
}

// The exact price is enough: 50 against a balance of 50 is true. A NaN amount compares false.
bool CurrencyManager::HaveEnoughMoney(int currencyID, float amount) const {
    return amount <= At(currencyID).currencyAmount;
}

engine::SlotId CurrencyManager::Promise(int currencyId, float amount) {
    // Called only for its range check: a bad id throws here, before a slot is taken, and not later
    // in the middle of a settle.
    At(currencyId);
    return promises.Acquire({currencyId, amount, true});
}

void CurrencyManager::Settle(engine::SlotId ticket) {
    // A copy, because the slot is cleared before the amount is used.
    const OpenPromise promise = promises.Find(ticket, {});
    if (!promise.open) {
        return;
    }
    // Closed before the raise, so a listener that settles again earns nothing twice.
    promises.Set(ticket.index, {});
    // The slot may be reused from here on; its cleared value has `open` false, which makes
    // Promised and SettleAll pass over it.
    promises.Release(ticket.index);
    Events::EventRunner::EarnCurrency(GetEngine(), promise.currencyId, promise.amount, false);
}

void CurrencyManager::SettleAll() {
    // The size is read again on each pass because settling raises an event, and a listener may
    // make a new promise meanwhile.
    for (std::uint32_t index = 0; index < promises.Size(); ++index) {
        Settle(promises.IdOf(index));
    }
}

// With open promises of 10 and 5 for currency 0 and 7 for currency 1, Promised(0) is 15. The
// balance does not include this sum until the promises settle.
float CurrencyManager::Promised(int currencyId) const {
    float sum = 0;
    for (std::uint32_t index = 0; index < promises.Size(); ++index) {
        const OpenPromise promise = promises.ValueAt(index);
        if (promise.open && promise.currencyId == currencyId) {
            sum += promise.amount;
        }
    }
    return sum;
}

Currency& CurrencyManager::At(int currencyId) {
    // Shares the range check of the const overload; casting const away is sound because this
    // object is not const here.
    return const_cast<Currency&>(static_cast<const CurrencyManager&>(*this).At(currencyId));
}

const Currency& CurrencyManager::At(int currencyId) const {
    // With three currencies, ids 0 to 2 pass while -1 and 3 throw; an empty list refuses every id.
    if (currencyId < 0 || static_cast<std::size_t>(currencyId) >= currencies.size()) {
        throw std::out_of_range("currency " + std::to_string(currencyId) + " does not exist");
    }
    return currencies[static_cast<std::size_t>(currencyId)];
}

}  // namespace VX::Managers::Currencies
