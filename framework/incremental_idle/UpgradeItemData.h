// One line of purchasable upgrades: its level, the price of the next step and how
// it grows, and a value that follows the level along a curve. Level and price are
// stored under keys made from the line's `name`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/data/Asset.h"
#include "engine/platform/Haptics.h"

namespace VX::GameMechanics::IncrementalIdle {

class UpgradeItemData : public engine::Asset {
  public:
    /// The prefix of this line's keys in the store.
    std::string name;
    /// Derived from the level: minValue + (maxValue - minValue) * clamp01(curve(level / max)).
    float value = 0;
    /// Shape of the value over the level fraction [0, 1].
    engine::AnimationCurve valueCurve;
    float minValue = 0;
    float maxValue = 0;
    /// Steps bought so far.
    int currentLevel = 0;
    /// No step is sold at this level; authored data gives 1 or more.
    int maxLevel = 0;
    /// True: the price of the step bought at level k is Prices[k].
    bool IsManuelPricing = false;
    /// Price of the first step, and the default of the stored price.
    float startPrice = 0;
    /// Added to the price after each step, rounded to the nearest integer (halves to even).
    float costPerUpdate = 0;
    float coefficient = 0;
    float fixedNumber = 0;
    std::vector<float> Prices;
    /// The one pulse of a step bought: a light tick by default, as buying is the commonest
    /// thing a player does; a line whose step is a milestone asks for a longer one.
    engine::HapticType purchaseHaptic = engine::HapticType::LightImpact;
    /// Called after every step bought; may be empty.
    std::function<void()> OnLevelUp;

    /// Loads level and price from the store and computes the value; repeating it is harmless.
    /// A stored level outside 0 to maxLevel is clamped into it, and a stored price that is
    /// not finite or below 0 reads as the start price, each with a warning naming the key and
    /// stored back in its range.
    void Initialize();
    /// Prices[currentLevel] with manual pricing (the last entry once the level is past the
    /// list), else the running price.
    float CurrentPrice() const;
    /// 0 when maxLevel is 0, else clamp01(currentLevel / maxLevel).
    float Progression() const;
    /// Buys one step when the level is below the maximum and currency 0 covers the price; false
    /// when the spend is refused, which the caller must handle.
    [[nodiscard]] bool Upgrade();
    /// Stores the level.
    void SetLevel() const;
    /// Stores level 0 and the start price; the fields keep their values until Initialize.
    void ResetData() const;

    void Describe(engine::Fields& fields) override;

  private:
    /// Authored data that would divide by zero or let a price fall fails the load.
    void CheckAuthored() const;
    int StoredLevel() const;
    float StoredPrice() const;
    float DerivedValue() const;
    std::string LevelKey() const { return name + "lvl"; }
    std::string PriceKey() const { return name + "Price"; }

    float currentPrice = 0;
};

}  // namespace VX::GameMechanics::IncrementalIdle
