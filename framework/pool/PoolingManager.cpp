// Taking and returning pooled copies, the start-up fill and the level-end reset.
#include "framework/pool/PoolingManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/data/Fields.h"
#include "engine/render/ParticleEffect.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/pool/ScriptablePooling.h"

namespace VX::Managers::Pool {
namespace {

// Lends pooled copies out and takes them back. Initialize makes and queues the starting copies;
// Take hands out the oldest one waiting, or makes another when none waits; each GoBackToPool
// overload ends in Enqueue. Copies that leave the holder are recorded, and ResetPool, run on level
// restart and finish, moves them back under it before it deactivates the copies it finds there.
// Deactivation by itself queues a copy only through PoolElement::OnDisable, in pools that have
// goBackOnDisable set.
std::string NameOf(PoolID poolId) {
    return std::string(engine::EnumName(poolId));
}

// The constructor takes w first, so this is no rotation.
const glm::quat identity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void PoolingManager::Describe(engine::Fields& fields) {
    fields.Add("poolingData", poolingData);
    fields.Add("poolParent", poolParent);
    fields.Add("testPoolId", testPoolId);
}

void PoolingManager::Initialize() {
    const std::vector<PoolObject>& entries = PoolingData().poolObjects;
    std::size_t total = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const PoolObject& entry = entries[k];
        const auto poolId = static_cast<PoolID>(k);
        const auto [added, fresh] = objectPools.try_emplace(poolId);
        // The key can be taken by an earlier Initialize, but also by a Take or Enqueue that ran
        // before this one, since both create a missing entry through the index operator.
        if (!fresh) {
            throw std::invalid_argument("PoolingManager: pool \"" + entry.poolName +
                                        "\" is already initialized");
        }
        ObjectPool& pool = added->second;
        // Clamped before the cast, because a negative count would become a huge unsigned one: -1
        // gives 0 copies.
        const auto count = static_cast<std::size_t>(std::max(entry.objectCount, 0));
        pool.idle.Reserve(count);
        pool.made.reserve(count);
        total += count;
        for (std::size_t i = 0; i < count; ++i) {
            // The copy went inactive before it knew its pool, so nothing has queued it yet;
            // without this call it would be made but never handed out.
            Enqueue(poolId, MakeCopy(pool, entry, poolId, true));
        }
    }
    // Room for one entry per starting copy in both lists, so a reset of that size needs no larger
    // buffer.
    parentsChangedPoolObjects.reserve(total);
    resetList.reserve(total);
    Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    // Registered after the fill, so a fill that throws leaves no listener behind.
    bus.Listen<Events::EventTypes::LevelRestart>(this, &PoolingManager::ResetPool, false);
    bus.Listen<Events::EventTypes::LevelFinish>(this, &PoolingManager::ResetPool, false);
}

engine::SceneObject* PoolingManager::GetGameObjectById(PoolID poolId, const glm::vec3& position,
                                                       const glm::quat& rotation) {
    return Take(poolId, position, rotation, nullptr);
}

engine::SceneObject* PoolingManager::GetGameObjectById(PoolID poolId) {
    return Take(poolId, glm::vec3{0.0f}, identity, nullptr);
}

// Takes over position and rotation only; the copy neither gets the transform's scale nor joins its
// parent.
engine::SceneObject* PoolingManager::GetGameObjectById(PoolID poolId,
                                                       const engine::Transform& objectTransform) {
    return Take(poolId, objectTransform.Position(), objectTransform.Rotation(), nullptr);
}

engine::SceneObject* PoolingManager::GetGameObjectById(PoolID poolId, const glm::vec3& position) {
    return Take(poolId, position, identity, nullptr);
}

engine::SceneObject* PoolingManager::GetGameObjectById(PoolID poolId, const glm::vec3& position,
                                                       const glm::quat& rotation,
                                                       const glm::vec3& targetScale) {
    return Take(poolId, position, rotation, &targetScale);
}

// Returns null only when no copy waits and the pool's row has no template; a pool without a row
// throws from EntryFor.
engine::SceneObject* PoolingManager::Take(PoolID poolId, const glm::vec3& position,
                                          const glm::quat& rotation, const glm::vec3* targetScale) {
    ObjectPool& pool = objectPools[poolId];
    PoolElement* element = pool.idle.Pop();
    if (element) {
        // Cleared as the copy leaves the queue. Left set, it would make Enqueue ignore the copy's
        // return and LentCount leave it out.
        element->queued = false;
    } else {
        const PoolObject& entry = EntryFor(poolId);
        if (!entry.objectPrefab) {
            return nullptr;
        }
        // The extra copy joins the pool's made list but not its queue; it is first queued when it
        // comes back.
        element = &MakeCopy(pool, entry, poolId, false);
    }
    // A copy from the queue stays under its parent: one returned under a level object waits
    // there until the reset.
    engine::SceneObject* copy = &element->GetObject();
    // Position, rotation and scale come before SetActive, so what runs when an inactive copy is
    // activated already finds it in its new place.
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    // Without a target scale, a reused copy keeps the scale it had when it was returned.
    if (targetScale) {
        copy->GetTransform().SetLocalScale(*targetScale);
    }
    copy->SetActive(true);
    return copy;
}

// Makes one copy under the holder, ties it to its pool and lists it in made, which LentCount
// reads. With idle set the copy ends up inactive, but queuing it is left to the caller.
PoolElement& PoolingManager::MakeCopy(ObjectPool& pool, const PoolObject& entry, PoolID poolId,
                                      bool idle) {
    if (!entry.objectPrefab) {
        throw NullReferenceError("PoolingManager: pool \"" + entry.poolName + "\" has no template");
    }
    engine::SceneObject& copy = GetEngine().Instantiate(*entry.objectPrefab, &Holder());
    if (idle) {
        // Deactivated before it has a pool, so this deactivation queues nothing.
        copy.SetActive(false);
    }
    PoolElement* element = copy.GetComponent<PoolElement>();
    if (!element) {
        throw NullReferenceError("PoolingManager: the root of template \"" +
                                 entry.objectPrefab->GetName() + "\" has no PoolElement");
    }
    element->Initialize(entry.goBackOnDisable, poolId);
    pool.made.emplace_back(element);
    return *element;
}

const PoolObject& PoolingManager::EntryFor(PoolID poolId) const {
    const std::vector<PoolObject>& entries = PoolingData().poolObjects;
    // The start-up fill goes by row position, this search by name; if two rows share a name, the
    // first is used.
    const std::string_view name = engine::EnumName(poolId);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const PoolObject& entry) {
        return entry.poolName == name;
    });
    if (found == entries.end()) {
        throw std::out_of_range("PoolingManager: the pool table has no entry named \"" +
                                NameOf(poolId) + "\"");
    }
    return *found;
}

// Takes a copy, scales it and plays its effect. parentInfo is not the new parent: the copy becomes
// its sibling, under the same parent and at the same local position, which then replaces the
// position argument. Where Take returns null for a missing template, this throws.
engine::SceneObject* PoolingManager::GetParticleById(PoolID poolId, const glm::vec3& position,
                                                     const glm::vec3& targetScale,
                                                     const engine::Transform* parentInfo) {
    engine::SceneObject* copy = Take(poolId, position, identity, nullptr);
    if (!copy) {
        throw NullReferenceError("PoolingManager: pool \"" + NameOf(poolId) + "\" has no template");
    }
    copy->GetTransform().SetLocalScale(targetScale);
    if (parentInfo) {
        engine::Transform* parent = parentInfo->GetParent();
        copy->SetParent(parent ? &parent->GetObject() : nullptr, true);
        // Set after the move, since a local position is measured from the parent the copy has at
        // that moment.
        copy->GetTransform().SetLocalPosition(parentInfo->LocalPosition());
    }
    auto* effect = copy->GetComponent<engine::ParticleEffect>();
    if (!effect) {
        throw NullReferenceError("PoolingManager: a copy of pool \"" + NameOf(poolId) +
                                 "\" has no ParticleEffect");
    }
    effect->Play();
    return copy;
}

// Uses only the reference's position: the copy gets scale 1 and is not moved next to the
// reference.
engine::SceneObject* PoolingManager::GetParticleById(PoolID poolId,
                                                     const engine::Transform& reference) {
    return GetParticleById(poolId, reference.Position(), glm::vec3{1.0f}, nullptr);
}

engine::SceneObject* PoolingManager::GetParticleById(PoolID poolId,
                                                     const engine::Transform& reference,
                                                     const glm::vec3& targetScale) {
    return GetParticleById(poolId, reference.Position(), targetScale, nullptr);
}

void PoolingManager::GoBackToPool(PoolElement& element) {
    Enqueue(element.PoolId(), element);
}

// Unlike the overload for an element, this also moves the copy under the holder; its active state
// is left alone.
void PoolingManager::GoBackToPool(engine::SceneObject& poolObject) {
    PoolElement* element = poolObject.GetComponent<PoolElement>();
    if (!element) {
        throw NullReferenceError("PoolingManager: \"" + poolObject.GetName() +
                                 "\" has no PoolElement");
    }
    poolObject.SetParent(&Holder(), true);
    Enqueue(element->PoolId(), *element);
}

// Deactivates the copy and queues it under poolId, without moving it to the holder. If the
// deactivation has already queued the copy, it waits in the pool of its own id and poolId has no
// effect.
void PoolingManager::GoBackToPool(PoolID poolId, engine::SceneObject& objectToAddPool) {
    PoolElement* element = objectToAddPool.GetComponent<PoolElement>();
    if (!element) {
        throw NullReferenceError("PoolingManager: \"" + objectToAddPool.GetName() +
                                 "\" has no PoolElement");
    }
    // For a pool that takes copies back on deactivation this queues the copy already; the guard
    // in Enqueue keeps it from being queued a second time.
    objectToAddPool.SetActive(false);
    Enqueue(poolId, *element);
}

void PoolingManager::Enqueue(PoolID poolId, PoolElement& element) {
    // The flag belongs to the copy, not to a pool, so a copy waiting in one queue is not added to
    // another either.
    if (element.queued) {
        return;
    }
    element.queued = true;
    objectPools[poolId].idle.Push(element);
}

// Repeats are not filtered: a copy moved twice is listed twice, and ResetPool then sets the same
// parent again.
void PoolingManager::PoolElementParentChanged(PoolElement& element) {
    parentsChangedPoolObjects.emplace_back(&element);
}

// Works in two passes, and the order matters: strays return to the holder first, so the walk below
// it can reach them too. The queues are not touched here directly; copies of a pool with
// goBackOnDisable queue themselves as they are deactivated.
void PoolingManager::ResetPool() {
    engine::SceneObject& holder = Holder();
    // By index: a move may record more elements on the way.
    for (std::size_t i = 0; i < parentsChangedPoolObjects.size(); ++i) {
        // A copy destroyed since it was recorded leaves an empty handle, which is passed over.
        if (PoolElement* element = parentsChangedPoolObjects[i].Get()) {
            element->GetObject().SetParent(&holder, true);
        }
    }
    parentsChangedPoolObjects.clear();

    // Collected first, as handles: a deactivation's hooks may destroy other copies.
    resetList.clear();
    holder.VisitHierarchy(false, [this](engine::SceneObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            engine::Component& component = object.GetComponentAt(i);
            if (auto* element = dynamic_cast<PoolElement*>(&component);
                element && component.IsEnabled()) {
                resetList.emplace_back(element);
            }
        }
        return true;
    });
    for (const engine::Ref<PoolElement>& found : resetList) {
        // Checked again at its turn, because a deactivation earlier in this loop may have
        // destroyed the copy.
        if (PoolElement* element = found.Get()) {
            element->GetObject().SetActive(false);
        }
    }
    resetList.clear();
}

void PoolingManager::OnPoolElementDestroyed(PoolElement& element) {
    engine::Log::Info("element Destroyed : " + element.Description());
}

void PoolingManager::GetTestGameObject() {
    // The returned copy is dropped; it stays active at the origin until something returns it.
    GetGameObjectById(testPoolId);
}

// Uses find rather than the index operator, so asking about a pool not yet set up creates no
// entry; such an entry would make a later Initialize throw.
std::size_t PoolingManager::IdleCount(PoolID poolId) const {
    const auto found = objectPools.find(poolId);
    return found == objectPools.end() ? 0 : found->second.idle.LiveCount();
}

// Counts the made copies that still exist, are active and do not wait in a queue. With 5 made, of
// which 1 is destroyed, 1 inactive and 1 returned while still active, the result is 2.
std::size_t PoolingManager::LentCount(PoolID poolId) const {
    const auto found = objectPools.find(poolId);
    if (found == objectPools.end()) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(
        found->second.made.begin(), found->second.made.end(),
        [](const engine::Ref<PoolElement>& copy) {
            const PoolElement* element = copy.Get();
            return element && element->GetObject().IsActiveSelf() && !element->IsQueued();
        }));
}

ScriptablePooling& PoolingManager::PoolingData() const {
    return Required(poolingData, *this, "poolingData");
}

engine::SceneObject& PoolingManager::Holder() const {
    return Required(poolParent, *this, "poolParent");
}

}  // namespace VX::Managers::Pool
