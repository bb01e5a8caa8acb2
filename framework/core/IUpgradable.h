// A stored upgrade bought in instalments: its levels, what is paid towards the next
// one, and a value that fills up to a maximum the level sets.
#pragma once

namespace VX::Utility::IncrementalIdle {

class IUpgradable {
  public:
    virtual ~IUpgradable() = default;

    virtual bool NextLevelExists() const = 0;
    /// -1 at the last level.
    virtual float NextLevelCost() const = 0;
    /// 0 ... 1 of the next level's cost still to pay; 1 at the last level.
    virtual float PercentageLeftToNextLevel() const = 0;
    virtual float PercentagePaid() const = 0;
    /// The value as a fraction of its maximum.
    virtual float PercentageValue() const = 0;
    /// Moves to the next level whatever was paid; false at the last level.
    virtual bool Upgrade() = 0;
    /// Adds to what is paid, climbing every level the sum more than covers.
    virtual void partialPay(float amount) = 0;
    /// Pays until `amount` in all is paid towards the next level.
    virtual void setPartiallyPaid(float amount) = 0;
    /// Pays until `amount` (0 ... 1) of the next level's cost is paid.
    virtual void setPartiallyPaidByPercent(float amount) = 0;
    /// Reads the stored progress again and fills the value up.
    virtual void Reset() = 0;
    /// Changes the value, kept within 0 ... the maximum.
    virtual void add(float amount) = 0;
    virtual float getMaxValue() const = 0;
    virtual float getCurrentValue() const = 0;
    /// The level counted from 1, as players see it.
    virtual int getCurrentLevel() const = 0;
    /// Back to the first level with nothing paid and an empty value, stored.
    virtual void clear() = 0;
};

}  // namespace VX::Utility::IncrementalIdle
