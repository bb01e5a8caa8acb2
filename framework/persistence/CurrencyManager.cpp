// Earning and spending applied inside the raise, before any later listener runs.
#include "framework/persistence/CurrencyManager.h"

#include <stdexcept>
#include <string>

#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"

namespace VX::Managers::Currencies {

using Events::EventTypes;

// Routes the earn and spend events to the currency whose index they carry, and answers whether a
// balance covers a price. Initialize gives each currency its position in the vector as its id, and
// that id is part of the store key, so reordering the vector hands stored balances to other
// currencies. Lookups by id go through At, which throws for an index outside the vector.
void CurrencyManager::Initialize() {
    Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::CurrencyEarned>(this, &CurrencyManager::EarnMoney, false);
    bus.Listen<EventTypes::CurrencySpent>(this, &CurrencyManager::SpendMoney, false);
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        currencies[i].Initialize(GetEngine(), static_cast<int>(i));
    }
}

void CurrencyManager::EarnMoney(const Events::CurrencyArgs& args) {
    At(args.currencyId).Earn(args.changeAmount);
}

void CurrencyManager::SpendMoney(const Events::CurrencyArgs& args) {
    At(args.currencyId).Spend(args.changeAmount);
}

bool CurrencyManager::HaveEnoughMoney(int currencyID, float amount) const {
    return amount <= At(currencyID).currencyAmount;
}

Currency& CurrencyManager::At(int currencyId) {
    // Shares the range check of the const overload; the cast only takes back the const added here.
    return const_cast<Currency&>(static_cast<const CurrencyManager&>(*this).At(currencyId));
}

const Currency& CurrencyManager::At(int currencyId) const {
    if (currencyId < 0 || static_cast<std::size_t>(currencyId) >= currencies.size()) {
        throw std::out_of_range("currency " + std::to_string(currencyId) + " does not exist");
    }
    return currencies[static_cast<std::size_t>(currencyId)];
}

}  // namespace VX::Managers::Currencies
