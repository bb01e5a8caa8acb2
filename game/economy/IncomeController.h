// Once a second of game time after the level starts, tells every dancer to earn
// at the income line's value.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/time/Subscription.h"
#include "framework/core/IInitializable.h"

namespace VX::GameMechanics::IncrementalIdle {
class UpgradeItemData;
}

namespace Game {

class IncomeController : public engine::Component, public VX::IInitializable {
  public:
    void Initialize() override;
    void levelStart();
    void onIncomeUpgraded();
    void earningCycle(std::int64_t tick);

    float IncomeValue() const { return incomeValue; }
    /// The once-a-second income signal runs: from the level's start until it fails or ends.
    bool IsEarning() const { return earningRX.IsActive(); }

    void OnDisable() override;
    void Describe(engine::Fields& fields) override;

  private:
    VX::GameMechanics::IncrementalIdle::UpgradeItemData* incomeData = nullptr;
    engine::Subscription earningRX;
    float incomeValue = 0;
};

}  // namespace Game
