// The game's currencies, addressed by index; balances change only through the
// earn and spend events.
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "framework/events/EventArgs.h"
#include "framework/persistence/Currency.h"

namespace VX::Managers::Currencies {

class CurrencyManager : public engine::Asset {
  public:
    std::vector<Currency> currencies;

    /// Registers the earn and spend callbacks permanently, then loads every currency.
    void Initialize();
    /// The CurrencyEarned callback.
    void EarnMoney(const Events::CurrencyArgs& args);
    /// The CurrencySpent callback; the guard is EventRunner::SpendCurrency's.
    void SpendMoney(const Events::CurrencyArgs& args);
    /// True when `amount` is at most the balance. Throws std::out_of_range for a bad index.
    bool HaveEnoughMoney(int currencyID, float amount) const;

    Currency& At(int currencyId);
    const Currency& At(int currencyId) const;

    void Describe(engine::Fields& fields) override { fields.Add("currencies", currencies); }
};

}  // namespace VX::Managers::Currencies
