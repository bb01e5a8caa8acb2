// One currency: its sign and balance, stored as a float under "Currency" + its
// index unless it is a per-level currency.
#pragma once

#include <string>

#include "engine/data/Fields.h"

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine

namespace VX::Managers::Currencies {

class Currency {
  public:
    std::string currencySign;
    /// The sprite name of the currency's icon.
    std::string currencyImage;
    /// The balance, a float from 0 to the largest float: a stored value outside that (or
    /// NaN) is read into it with a warning, and earning or spending saturates at its ends.
    float currencyAmount = 0;
    /// Per-level: not loaded from the store, and back to 0 at every level load.
    bool resetOnLevelChange = false;

    /// Ties the currency to `engine`, whose store keeps its balance and whose hub's bus resets a
    /// per-level one.
    void Initialize(engine::Engine& engine, int cId);
    /// The LevelLoaded callback of a per-level currency.
    void Reset();
    void Earn(float earningsAmount);
    void Spend(float spentAmount);
    /// The balance a change of `by` would leave (a NaN change leaves it as it is).
    float BalanceAfter(float by) const;
    /// Stores the balance under its key.
    void SetPlayerPref() const;
    int CurrencyId() const { return currencyId; }

    void Describe(engine::Fields& fields) {
        fields.Add("currencySign", currencySign);
        fields.Add("currencyImage", currencyImage);
        fields.Add("currencyAmount", currencyAmount);
        fields.Add("resetOnLevelChange", resetOnLevelChange);
    }

  private:
    void Change(float by);
    std::string Key() const { return "Currency" + std::to_string(currencyId); }
    /// The store of the engine given to Initialize; std::logic_error before it.
    engine::PreferenceStore& Store() const;

    int currencyId = 0;
    engine::Engine* owner = nullptr;
};

}  // namespace VX::Managers::Currencies
