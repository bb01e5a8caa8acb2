// A pooled copy's side of the pool: returning, quitting and leaving the holder.
#include "framework/pool/PoolElement.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/core/MainManager.h"
#include "framework/pool/PoolingManager.h"

namespace VX::Managers::Pool {

void PoolElement::Initialize(bool gBackOnDisable, PoolID id) {
    goBackOnDisable = gBackOnDisable;
    poolId = id;
}

void PoolElement::GoBackToPool() {
    MainManager::Instance(GetEngine()).PoolingManager().GoBackToPool(*this);
}

void PoolElement::Deactivator() {
    GetObject().SetActive(false);
}

void PoolElement::OnDisable() {
    if (isApplicationQuitting || !goBackOnDisable) {
        return;
    }
    // Torn down with its scene, the copy has no future in a queue; and while the manager scene
    // unloads, the hub may already be gone.
    const engine::Scene* scene = GetObject().GetScene();
    if (!scene || !scene->IsLoaded()) {
        return;
    }
    GoBackToPool();
}

void PoolElement::OnQuit() {
    isApplicationQuitting = true;
}

void PoolElement::OnParentChanged() {
    PoolingManager& pools = MainManager::Instance(GetEngine()).PoolingManager();
    if (GetObject().GetParent() != pools.PoolParent()) {
        pools.PoolElementParentChanged(*this);
    }
}

}  // namespace VX::Managers::Pool
