// Buying a step: check, spend, level up, grow the price, store, buzz.
#include "framework/incremental_idle/UpgradeItemData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/data/Fields.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/audio/HapticController.h"
#include "framework/events/EventRunner.h"

namespace VX::GameMechanics::IncrementalIdle {
namespace {

// Level and price of a line persist in the preferences of the asset's own engine; loading, buying
// and resetting all reach them through here.
engine::PreferenceStore& Store(const engine::Asset& asset) {
    return asset.GetEngine().Preferences();
}

/// Finite and 0 or more.
bool IsPrice(float x) {
    // The isfinite test turns away infinity and NaN. Authored prices and stored ones pass the same
    // check.
    return std::isfinite(x) && x >= 0;
}

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

/// The nearest integer, halves going to the even one (2.5 gives 2, 3.5 gives 4).
float RoundHalfToEven(float x) {
    // Ties go to even because that is the default floating-point rounding mode, which nearbyint
    // follows.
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
    fields.Add("purchaseHaptic", purchaseHaptic);
    fields.Validate([this] { CheckAuthored(); });
}

// Throws at the first rule broken. A maxLevel of at least 1 also keeps DerivedValue from dividing
// by zero.
void UpgradeItemData::CheckAuthored() const {
    const auto require = [](bool condition, const std::string& what) {
        if (!condition) {
            throw std::invalid_argument(what);
        }
    };
    require(maxLevel >= 1, "\"maxLevel\" must be 1 or more, got " + std::to_string(maxLevel));
    require(IsPrice(startPrice), "\"startPrice\" must be a finite price, 0 or more");
    require(IsPrice(costPerUpdate),
            "\"costPerUpdate\" must be finite and 0 or more: a price never falls");
    // Without manual pricing the table is not read, so its contents do not matter.
    if (!IsManuelPricing) {
        return;
    }
    // The step from level n costs Prices[n], so a maxLevel of 3 needs entries 0, 1 and 2. Further
    // entries are allowed but are checked too.
    require(Prices.size() >= static_cast<std::size_t>(maxLevel),
            "\"Prices\" needs an entry for each of the " + std::to_string(maxLevel) +
                " levels, has " + std::to_string(Prices.size()));
    for (std::size_t i = 0; i < Prices.size(); ++i) {
        // The i == 0 test must come before the look at entry i - 1. Equal neighbours pass: 10, 10,
        // 25 is valid, 10, 9 is not.
        require(IsPrice(Prices[i]) && (i == 0 || Prices[i] >= Prices[i - 1]),
                "\"Prices\" entry " + std::to_string(i) +
                    " must be a finite price, 0 or more, and not below the one before");
    }
}

float UpgradeItemData::DerivedValue() const {
    // Both sides are cast because integer division would give 0 for every level below the top;
    // level 1 of 4 gives 0.25.
    const float fraction = static_cast<float>(currentLevel) / static_cast<float>(maxLevel);
    // Clamping the curve keeps an overshoot from leaving the range. With minValue 10, maxValue 30
    // and a curve result of 0.5, the value is 20.
    return minValue + (maxValue - minValue) * Clamp01(valueCurve.Evaluate(fraction));
}

// The level must be loaded before DerivedValue, which reads it.
void UpgradeItemData::Initialize() {
    currentLevel = StoredLevel();
    currentPrice = StoredPrice();
    value = DerivedValue();
}

int UpgradeItemData::StoredLevel() const {
    const int stored = Store(*this).GetInt(LevelKey(), 0);
    const int level = std::clamp(stored, 0, std::max(maxLevel, 0));
    if (level != stored) {
        engine::Log::Warning("\"" + LevelKey() + "\" holds level " + std::to_string(stored) +
                             ", outside 0 to " + std::to_string(maxLevel) + "; it reads as " +
                             std::to_string(level));
        // Stored back, so that the other readers of the line and later runs read it whole.
        Store(*this).SetInt(LevelKey(), level);
    }
    return level;
}

float UpgradeItemData::StoredPrice() const {
    const float stored = Store(*this).GetFloat(PriceKey(), startPrice);
    if (IsPrice(stored)) {
        return stored;
    }
    // A price below zero would pay the buyer; start over from the authored one.
    engine::Log::Warning("\"" + PriceKey() + "\" holds " + std::to_string(stored) +
                         ", not a price; it reads as the start price " +
                         std::to_string(startPrice));
    Store(*this).SetFloat(PriceKey(), startPrice);
    return startPrice;
}

float UpgradeItemData::CurrentPrice() const {
    // The running price grown by Upgrade counts only here; manual pricing looks the price up by
    // level.
    if (!IsManuelPricing) {
        return currentPrice;
    }
    if (Prices.empty()) {
        throw std::out_of_range("UpgradeItemData \"" + name + "\": manual pricing with no Prices");
    }
    // At the top level there is no next step; its buttons still ask for a price to compare.
    const std::size_t last = Prices.size() - 1;
    // A negative level is handled before the cast, which would wrap it and select the last price.
    // With three prices, level 1 reads entry 1 and level 3 reads entry 2.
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
    if (currentLevel >= maxLevel) {
        return false;
    }
    // The spend is the check: it refuses too little money, and a price below 0 or NaN.
    if (!Managers::Events::EventRunner::SpendCurrency(GetEngine(), 0, CurrentPrice(), false)) {
        return false;
    }
    ++currentLevel;
    SetLevel();
    value = DerivedValue();
    // Saturates rather than overflowing to infinity, which no balance could ever reach.
    currentPrice =
        std::min(currentPrice + RoundHalfToEven(costPerUpdate), std::numeric_limits<float>::max());
    Store(*this).SetFloat(PriceKey(), currentPrice);
    Utility::HapticController::Instance(GetEngine()).Vibrate(purchaseHaptic);
    if (OnLevelUp) {
        OnLevelUp();
    }
    return true;
}

void UpgradeItemData::SetLevel() const {
    Store(*this).SetInt(LevelKey(), currentLevel);
}

// Changes the preferences only; the loaded level, price and value stay until Initialize runs
// again.
void UpgradeItemData::ResetData() const {
    Store(*this).SetInt(LevelKey(), 0);
    Store(*this).SetFloat(PriceKey(), startPrice);
}

}  // namespace VX::GameMechanics::IncrementalIdle
