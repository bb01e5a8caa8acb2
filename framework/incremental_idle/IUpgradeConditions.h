// What the running level tells the upgrade buttons whose sale depends on the
// state of its floor rather than on money alone.
#pragma once

namespace VX::GameMechanics::IncrementalIdle {

class IUpgradeConditions {
  public:
    virtual ~IUpgradeConditions() = default;
    /// The active area has a point without a dancer.
    virtual bool HasEmptyDancerPoint() const = 0;
    /// The search for dancers to merge finds exactly three.
    virtual bool HasMergeableTriple() const = 0;
};

}  // namespace VX::GameMechanics::IncrementalIdle
