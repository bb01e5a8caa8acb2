// Every balance change is stored at once.
#include "framework/persistence/Currency.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"

namespace VX::Managers::Currencies {
namespace {

/// The amount as a balance: from 0 to the largest float, NaN as 0. A sum past the largest
/// float would become infinite, and a balance below 0 or NaN would make every price
/// affordable or none.
float Balance(float amount) {
    if (std::isnan(amount)) {
        return 0;
    }
    return std::clamp(amount, 0.0f, std::numeric_limits<float>::max());
}

}  // namespace

engine::PreferenceStore& Currency::Store() const {
    if (!owner) {
        throw std::logic_error("currency " + std::to_string(currencyId) + " is not initialized");
    }
    return owner->Preferences();
}

void Currency::Initialize(engine::Engine& engine, int cId) {
    owner = &engine;
    if (resetOnLevelChange) {
        MainManager::Instance(engine).EventManager().Listen<Events::EventTypes::LevelLoaded>(
            this, &Currency::Reset, false);
        currencyId = cId;
        return;
    }
    currencyId = cId;
    const float stored = Store().GetFloat(Key(), 0);
    currencyAmount = Balance(stored);
    if (currencyAmount != stored) {
        engine::Log::Warning("\"" + Key() + "\" holds " + std::to_string(stored) +
                             ", not a balance; it reads as " + std::to_string(currencyAmount));
        SetPlayerPref();
    }
}

void Currency::Reset() {
    Store().SetFloat(Key(), 0);
    currencyAmount = 0;
}

void Currency::Earn(float earningsAmount) {
    Change(earningsAmount);
}

void Currency::Spend(float spentAmount) {
    Change(-spentAmount);
}

float Currency::BalanceAfter(float by) const {
    // A NaN amount comes from a broken computation; it must not wipe the balance.
    return std::isnan(by) ? currencyAmount : Balance(currencyAmount + by);
}

void Currency::Change(float by) {
    currencyAmount = BalanceAfter(by);
    SetPlayerPref();
}

void Currency::SetPlayerPref() const {
    Store().SetFloat(Key(), currencyAmount);
}

}  // namespace VX::Managers::Currencies
