// Placing, the pool and the puff. A presentation piece that marks a dancer's arrival
// belongs beside the entrance here.
#include "game/floor/DancerPlacer.h"

#include <stdexcept>
#include <string>

#include "engine/base/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/pool/PoolingManager.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerPoint.h"
#include "game/floor/MergeSearch.h"

namespace Game {

using VX::Managers::Pool::PoolID;

// Brings a dancer from its level's pool onto a point and into the shared lineup. The checks run
// before the point, the store or the lineup is touched, so a failed placement leaves those three
// as they were. The newcomer first starts at the floor's moment, then joins the lineup, and only
// then is everyone synchronised, itself included.
Dancer& DancerPlacer::Place(DancerPoint& point, int level, Entrance entrance) {
    if (performed == nullptr) {
        throw VX::NullReferenceError("a dancer was placed before the floor had a dance");
    }
    // Level 3 becomes the name "Dancer3"; a level whose name is not in PoolID is refused below.
    const auto pool = engine::EnumFromName<PoolID>("Dancer" + std::to_string(level));
    if (!pool) {
        throw std::out_of_range("no dancer template for level " + std::to_string(level));
    }
    VX::Managers::Pool::PoolingManager& pools =
        VX::Managers::MainManager::Instance(point.GetEngine()).PoolingManager();
    engine::SceneObject* copy = pools.GetGameObjectById(*pool);
    Dancer* dancer = copy ? copy->GetComponent<Dancer>() : nullptr;
    if (dancer == nullptr) {
        throw VX::NullReferenceError("pool " + std::string(engine::EnumName(*pool)) +
                                     " gave no dancer");
    }
    // StartTime sees the lineup without the newcomer, so an empty floor yields the remembered
    // moment.
    point.AssignDancerToPoint(*dancer, *performed, sync.StartTime(dancers), level, sync.Speed());
    // Assigning does not write the store, so the level is saved here.
    point.SetDancerPointLevelPref(level);
    dancers.emplace_back(dancer);
    merges.Changed();
    sync.Sync(dancers, *performed);
    if (entrance == Entrance::WithPuff) {
        pools.GetParticleById(PoolID::Puff, point.GetTransform().Position() + puffOffset,
                              glm::vec3(1.0f), nullptr);
    }
    return *dancer;
}

Dancer* DancerPlacer::FindPointsDancer(int pointID) const {
    for (const engine::Ref<Dancer>& dancer : dancers) {
        // The first test skips destroyed dancers, which stay in the lineup as null.
        if (dancer && dancer->AssignedPointID() == pointID) {
            return dancer.Get();
        }
    }
    return nullptr;
}

}  // namespace Game
