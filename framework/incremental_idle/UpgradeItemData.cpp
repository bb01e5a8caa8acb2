// Buying a step: check, spend, level up, grow the price, store, buzz.
#include "framework/incremental_idle/UpgradeItemData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/data/Fields.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/audio/HapticController.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventRunner.h"
#include "framework/persistence/CurrencyManager.h"

namespace VX::GameMechanics::IncrementalIdle {
namespace {

engine::PreferenceStore& Store(const engine::Asset& asset) {
    return asset.GetEngine().Preferences();
}

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

/// The nearest integer, halves going to the even one (2.5 gives 2, 3.5 gives 4).
float RoundHalfToEven(float x) {
    return std::nearbyint(x);
}

}  // namespace

void UpgradeItemData::Describe(engine::Fields& fields) {
    fields.Add("name", name);
    fields.Add("value", value);
    fields.Add("valueCurve", valueCurve);
    fields.Add("minValue", minValue);
    fields.Add("maxValue", maxValue);
    fields.Add("currentLevel", currentLevel);
    fields.Add("maxLevel", maxLevel);
    fields.Add("IsManuelPricing", IsManuelPricing);
    fields.Add("startPrice", startPrice);
    fields.Add("costPerUpdate", costPerUpdate);
    fields.Add("coefficient", coefficient);
    fields.Add("fixedNumber", fixedNumber);
    fields.Add("Prices", Prices);
}

float UpgradeItemData::DerivedValue() const {
    const float fraction = static_cast<float>(currentLevel) / static_cast<float>(maxLevel);
    return minValue + (maxValue - minValue) * Clamp01(valueCurve.Evaluate(fraction));
}

void UpgradeItemData::Initialize() {
    currentLevel = Store(*this).GetInt(LevelKey(), 0);
    currentPrice = Store(*this).GetFloat(PriceKey(), startPrice);
    value = DerivedValue();
}

float UpgradeItemData::CurrentPrice() const {
    if (!IsManuelPricing) {
        return currentPrice;
    }
    if (Prices.empty()) {
        throw std::out_of_range("UpgradeItemData \"" + name + "\": manual pricing with no Prices");
    }
    // At the top level there is no next step; its buttons still ask for a price to compare.
    const std::size_t last = Prices.size() - 1;
    const std::size_t index =
        currentLevel < 0 ? 0 : std::min(static_cast<std::size_t>(currentLevel), last);
    return Prices[index];
}

float UpgradeItemData::Progression() const {
    if (maxLevel == 0) {
        return 0.0f;
    }
    return Clamp01(static_cast<float>(currentLevel) / static_cast<float>(maxLevel));
}

bool UpgradeItemData::Upgrade() {
    if (currentLevel == maxLevel) {
        return false;
    }
    const float price = CurrentPrice();
    Managers::MainManager& hub = Managers::MainManager::Instance(GetEngine());
    if (hub.CurrencyManager().currencies.at(0).currencyAmount < price) {
        return false;
    }
    Managers::Events::EventRunner::SpendCurrency(GetEngine(), 0, price, false);
    ++currentLevel;
    SetLevel();
    value = DerivedValue();
    currentPrice += RoundHalfToEven(costPerUpdate);
    Store(*this).SetFloat(PriceKey(), currentPrice);
    Utility::HapticController::Instance(GetEngine()).Vibrate(engine::HapticType::Success);
    if (OnLevelUp) {
        OnLevelUp();
    }
    return true;
}

void UpgradeItemData::SetLevel() const {
    Store(*this).SetInt(LevelKey(), currentLevel);
}

void UpgradeItemData::ResetData() const {
    Store(*this).SetInt(LevelKey(), 0);
    Store(*this).SetFloat(PriceKey(), startPrice);
}

}  // namespace VX::GameMechanics::IncrementalIdle
