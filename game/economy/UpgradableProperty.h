// A property asset bought level by level in instalments: its level table, what is
// paid towards the next level, and a value that fills up to the level's maximum.
// The level and the sum paid are stored under keys made from the asset's name.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/AssetSingleton.h"
#include "framework/core/IUpgradable.h"

/// T is the concrete property; Tag its level record, a kind of UpgradeLevel.
template <class T, class Tag>
class UpgradableProperty : public VX::AssetSingleton<T>,
                           public VX::Utility::IncrementalIdle::IUpgradable {
  public:
    /// Index into Levels; 0 is the first level.
    int CurrentLevel = 0;
    float BaseValue = 0;
    /// 0 ... MaxValue(); not stored.
    float Value = 0;
    /// Paid towards the next level.
    float PartialPaid = 0;
    std::vector<Tag> Levels;

    /// BaseValue times the multiplier of the current level (of the last one past the table);
    /// BaseValue alone when there are no levels.
    float MaxValue() const;
    int NextLevel() const { return CurrentLevel + 1; }

    bool NextLevelExists() const override;
    float NextLevelCost() const override;
    float ActiveLevelCost() const;
    /// -1 when no next level exists.
    float CostLeftToNextLevel() const;
    float PercentageLeftToNextLevel() const override;
    float PercentagePaid() const override;
    float PercentageValue() const override;
    float getMaxValue() const override { return MaxValue(); }
    float getCurrentValue() const override { return Value; }
    int getCurrentLevel() const override { return NextLevel(); }

    bool Upgrade() override;
    void partialPay(float amount) override;
    void setPartiallyPaid(float amount) override;
    void setPartiallyPaidByPercent(float amount) override;
    void Reset() override;
    void add(float amount) override;
    void clear() override;

    /// Stores CurrentLevel and PartialPaid.
    void Save() const;
    /// Reads CurrentLevel and PartialPaid from the store; missing keys leave them as they are.
    void LoadFromPreferences();

    void Describe(engine::Fields& fields) override;
    void OnLoad() override { Reset(); }

  protected:
    UpgradableProperty() = default;

    /// Runs once for every level reached.
    virtual void UpgradeSignal() = 0;
    /// Runs after every payment.
    virtual void ValueChangeSignal() = 0;

  private:
    /// -1 for an empty table, so that an empty table has no next level either.
    int LastLevel() const { return static_cast<int>(Levels.size()) - 1; }
    /// Throws std::out_of_range naming the asset for an index outside the table.
    const Tag& LevelAt(int index) const;
    /// What is paid more than covers the next level.
    bool CanClimb() const { return NextLevelExists() && PartialPaid > NextLevelCost(); }

    std::string LevelKey() const { return this->GetName() + "_UpgradableProperty_Level"; }
    std::string PartialPaidKey() const {
        return this->GetName() + "_UpgradableProperty_PartialPaid";
    }
    engine::PreferenceStore& Store() const { return this->GetEngine().Preferences(); }
};

template <class T, class Tag>
const Tag& UpgradableProperty<T, Tag>::LevelAt(int index) const {
    if (Levels.empty()) {
        throw std::out_of_range(this->GetName() + ": no levels");
    }
    if (index < 0 || index > LastLevel()) {
        throw std::out_of_range(this->GetName() + ": no level " + std::to_string(index) +
                                " (levels 0 to " + std::to_string(LastLevel()) + ")");
    }
    return Levels[static_cast<std::size_t>(index)];
}

template <class T, class Tag>
float UpgradableProperty<T, Tag>::MaxValue() const {
    if (Levels.empty()) {
        return BaseValue;
    }
    return BaseValue * LevelAt(std::min(CurrentLevel, LastLevel())).multiplier;
}

template <class T, class Tag>
bool UpgradableProperty<T, Tag>::NextLevelExists() const {
    return !Levels.empty() && CurrentLevel < LastLevel();
}

template <class T, class Tag>
float UpgradableProperty<T, Tag>::NextLevelCost() const {
    if (CurrentLevel >= LastLevel()) {
        return -1;
    }
    return LevelAt(CurrentLevel + 1).cost;
}

template <class T, class Tag>
float UpgradableProperty<T, Tag>::ActiveLevelCost() const {
    return LevelAt(CurrentLevel).cost;
}

template <class T, class Tag>
float UpgradableProperty<T, Tag>::CostLeftToNextLevel() const {
    if (!NextLevelExists()) {
        return -1;
    }
    return NextLevelCost() - PartialPaid;
}

template <class T, class Tag>
float UpgradableProperty<T, Tag>::PercentageLeftToNextLevel() const {
    // At the last level both are -1: nothing is paid of a level that does not exist.
    return CostLeftToNextLevel() / NextLevelCost();
}

template <class T, class Tag>
float UpgradableProperty<T, Tag>::PercentagePaid() const {
    return PartialPaid / NextLevelCost();
}

template <class T, class Tag>
float UpgradableProperty<T, Tag>::PercentageValue() const {
    return Value / MaxValue();
}

template <class T, class Tag>
bool UpgradableProperty<T, Tag>::Upgrade() {
    if (CurrentLevel >= LastLevel()) {
        return false;
    }
    ++CurrentLevel;
    Save();
    Reset();
    UpgradeSignal();
    return true;
}

template <class T, class Tag>
void UpgradableProperty<T, Tag>::partialPay(float amount) {
    PartialPaid += amount;
    // One pass per level, so that each level reached raises its own signal.
    do {
        if (CanClimb()) {
            PartialPaid -= NextLevelCost();
            Upgrade();
        } else {
            Save();
        }
        ValueChangeSignal();
    } while (CanClimb());
}

template <class T, class Tag>
void UpgradableProperty<T, Tag>::setPartiallyPaid(float amount) {
    partialPay(amount - PartialPaid);
}

template <class T, class Tag>
void UpgradableProperty<T, Tag>::setPartiallyPaidByPercent(float amount) {
    partialPay(NextLevelCost() * amount - PartialPaid);
}

template <class T, class Tag>
void UpgradableProperty<T, Tag>::Reset() {
    LoadFromPreferences();
    Value = MaxValue();
}

template <class T, class Tag>
void UpgradableProperty<T, Tag>::add(float amount) {
    // Not std::clamp: a negative base value would make its bounds cross.
    Value = std::max(0.0f, std::min(Value + amount, MaxValue()));
    ValueChangeSignal();
}

template <class T, class Tag>
void UpgradableProperty<T, Tag>::clear() {
    CurrentLevel = 0;
    Value = 0;
    PartialPaid = 0;
    Save();
}

template <class T, class Tag>
void UpgradableProperty<T, Tag>::Save() const {
    Store().SetInt(LevelKey(), CurrentLevel);
    Store().SetFloat(PartialPaidKey(), PartialPaid);
}

template <class T, class Tag>
void UpgradableProperty<T, Tag>::LoadFromPreferences() {
    CurrentLevel = Store().GetInt(LevelKey(), CurrentLevel);
    PartialPaid = Store().GetFloat(PartialPaidKey(), PartialPaid);
}

template <class T, class Tag>
void UpgradableProperty<T, Tag>::Describe(engine::Fields& fields) {
    fields.Add("CurrentLevel", CurrentLevel);
    fields.Add("BaseValue", BaseValue);
    fields.Add("Value", Value);
    fields.Add("PartialPaid", PartialPaid);
    fields.Add("Levels", Levels);
}
