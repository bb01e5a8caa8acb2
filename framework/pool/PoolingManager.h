// Pools of scene objects keyed by PoolID: copies made at start-up under a holder,
// handed out oldest first, taken back on deactivation and at every level's end.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/pool/PoolElement.h"
#include "framework/pool/PoolID.h"
#include "framework/pool/PoolQueue.h"

namespace VX::Managers::Pool {

class ScriptablePooling;
struct PoolObject;

class PoolingManager : public engine::Component {
  public:
    /// Makes every pool's copies under the holder, then listens for LevelRestart and LevelFinish.
    /// A template without a PoolElement at its root ends it with a NullReferenceError; a second
    /// call fails with std::invalid_argument at the first pool that exists already.
    void Initialize();

    /// The core request: the copy idle longest, placed at `position` and `rotation` (world), or a
    /// new copy under the holder when the queue is empty; activated. Null when the pool's table
    /// entry has no template; std::out_of_range when no entry is named after the pool.
    engine::SceneObject* GetGameObjectById(PoolID poolId, const glm::vec3& position,
                                           const glm::quat& rotation);
    /// At the origin, unrotated.
    engine::SceneObject* GetGameObjectById(PoolID poolId);
    /// At the world position and rotation of `objectTransform`.
    engine::SceneObject* GetGameObjectById(PoolID poolId, const engine::Transform& objectTransform);
    engine::SceneObject* GetGameObjectById(PoolID poolId, const glm::vec3& position);
    /// With the local scale set to `targetScale` just before activation.
    engine::SceneObject* GetGameObjectById(PoolID poolId, const glm::vec3& position,
                                           const glm::quat& rotation, const glm::vec3& targetScale);

    /// A copy at `position`, unrotated, scaled to `targetScale`; given `parentInfo`, moved under
    /// its parent to its local position. Its root's ParticleEffect then plays; a copy without one
    /// is a NullReferenceError.
    engine::SceneObject* GetParticleById(PoolID poolId, const glm::vec3& position,
                                         const glm::vec3& targetScale,
                                         const engine::Transform* parentInfo);
    /// At the reference's world position, scale one.
    engine::SceneObject* GetParticleById(PoolID poolId, const engine::Transform& reference);
    engine::SceneObject* GetParticleById(PoolID poolId, const engine::Transform& reference,
                                         const glm::vec3& targetScale);

    /// Queues the element's object in its pool as it is: neither deactivated nor moved.
    void GoBackToPool(PoolElement& element);
    /// Moves the object under the holder (keeping its world pose) and queues it in its
    /// PoolElement's pool without deactivating it.
    void GoBackToPool(engine::SceneObject& poolObject);
    /// Deactivates the object, then queues it in `poolId`'s pool.
    void GoBackToPool(PoolID poolId, engine::SceneObject& objectToAddPool);

    /// Records an element moved away from the holder, for the next reset.
    void PoolElementParentChanged(PoolElement& element);
    /// At a level's end: recorded elements back under the holder, then every active copy under
    /// it deactivated (returning pools queue theirs that way). The argument is ignored.
    void ResetPool();
    void OnPoolElementDestroyed(PoolElement& element);
    /// A request for `testPoolId`, for trying the pools out by hand.
    void GetTestGameObject();

    /// Copies waiting in the pool's queue.
    std::size_t IdleCount(PoolID poolId) const;
    /// Copies this pool made that are lent out: still existing, active themselves (wherever they
    /// are) and not waiting in a queue. A deactivated copy of a pool that does not take copies
    /// back is neither idle nor lent.
    std::size_t LentCount(PoolID poolId) const;

    /// The holder idle copies live under, or null when it is not set.
    engine::SceneObject* PoolParent() const { return poolParent.Get(); }

    void Describe(engine::Fields& fields) override;

  private:
    struct ObjectPool {
        PoolQueue idle;
        /// Every copy this pool made, for LentCount.
        std::vector<engine::Ref<PoolElement>> made;
    };

    engine::SceneObject* Take(PoolID poolId, const glm::vec3& position, const glm::quat& rotation,
                              const glm::vec3* targetScale);
    /// A new copy of `entry`'s template under the holder, with its element initialized; an `idle`
    /// one is deactivated first.
    PoolElement& MakeCopy(ObjectPool& pool, const PoolObject& entry, PoolID poolId, bool idle);
    /// The first table entry named after the pool.
    const PoolObject& EntryFor(PoolID poolId) const;
    /// Queues the element unless it is waiting in a queue already.
    void Enqueue(PoolID poolId, PoolElement& element);
    ScriptablePooling& PoolingData() const;
    engine::SceneObject& Holder() const;

    ScriptablePooling* poolingData = nullptr;
    engine::Ref<engine::SceneObject> poolParent;
    PoolID testPoolId = PoolID::Currency;
    /// Elements moved away from the holder since the last reset; one may be listed twice.
    std::vector<engine::Ref<PoolElement>> parentsChangedPoolObjects;
    std::map<PoolID, ObjectPool> objectPools;
    /// Reused by every reset, so a reset allocates only when more copies are out than before.
    std::vector<engine::Ref<PoolElement>> resetList;
};

}  // namespace VX::Managers::Pool
