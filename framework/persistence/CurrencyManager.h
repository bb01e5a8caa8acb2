// The game's currencies, addressed by index; balances change only through the
// earn and spend events. It also keeps the ledger of money shown but not yet credited.
#pragma once

#include <vector>

#include "engine/base/SlotTable.h"
#include "engine/data/Asset.h"
#include "framework/events/EventArgs.h"
#include "framework/persistence/Currency.h"

namespace VX::Managers::Currencies {

class CurrencyManager : public engine::Asset {
  public:
    std::vector<Currency> currencies;

    /// Registers the earn and spend callbacks permanently, and the settling of every promise
    /// at LevelRestart and LevelFinish, then loads every currency.
    void Initialize();
    /// The CurrencyEarned callback.
    void EarnMoney(const Events::CurrencyArgs& args);
    /// The CurrencySpent callback; the guard is EventRunner::SpendCurrency's.
    void SpendMoney(const Events::CurrencyArgs& args);
    /// True when `amount` is at most the balance. Throws std::out_of_range for a bad index.
    bool HaveEnoughMoney(int currencyID, float amount) const;

    Currency& At(int currencyId);
    const Currency& At(int currencyId) const;

    /// Money the player is shown before it is credited (a label flying to the display): it is
    /// promised when the effect starts and earned when the effect settles its promise. Quitting
    /// and the end of a level settle every open promise, so whatever was shown is kept. Returns
    /// the promise's ticket. Throws std::out_of_range for a currency that does not exist.
    engine::SlotId Promise(int currencyId, float amount);
    /// Earns what the ticket promised (raising CurrencyEarned) and closes it; a closed or
    /// unknown ticket earns nothing.
    void Settle(engine::SlotId ticket);
    /// Settles every open promise.
    void SettleAll();
    /// The sum of the open promises of a currency.
    float Promised(int currencyId) const;

    void Describe(engine::Fields& fields) override { fields.Add("currencies", currencies); }

  private:
    struct OpenPromise {
        int currencyId = 0;
        float amount = 0;
        bool open = false;
    };

    /// One slot per label in flight, reused once settled, so that a steady stream of labels
    /// allocates nothing and settling one costs the same however many fly.
    engine::SlotTable<OpenPromise> promises;
};

}  // namespace VX::Managers::Currencies
