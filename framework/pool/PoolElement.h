// The component on the root of every pooled copy: which pool it belongs to, and
// the return to that pool when the copy is deactivated.
#pragma once

#include "engine/core/Component.h"
#include "framework/pool/PoolID.h"

namespace VX::Managers::Pool {

class PoolElement : public engine::Component {
  public:
    PoolID PoolId() const { return poolId; }
    void SetPoolId(PoolID id) { poolId = id; }

    void Initialize(bool gBackOnDisable, PoolID poolId);
    /// Puts this copy at the back of its pool's queue, as it is: neither deactivated nor moved.
    void GoBackToPool();
    /// Deactivates this copy's object, for animations and controls to call.
    void Deactivator();
    /// Waiting in a queue; a copy that waits is not queued again, so it is never handed out
    /// twice.
    bool IsQueued() const { return queued; }

    /// Returns the copy when its pool takes copies back on deactivation, except while the
    /// application quits and while the copy goes away with its scene.
    void OnDisable() override;
    void OnQuit() override;
    /// Reports a move away from the pool's holder, so the level-end reset brings it back.
    void OnParentChanged() override;

  private:
    friend class PoolingManager;

    PoolID poolId = PoolID::Currency;
    bool goBackOnDisable = false;
    bool isApplicationQuitting = false;
    bool queued = false;
};

}  // namespace VX::Managers::Pool
