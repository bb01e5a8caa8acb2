// Boots the test data with its pool table, which a test may change before Boot,
// plus a level scene whose root holds lent copies; the club is emptied, so only
// the tests lend copies.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "framework/FrameworkFixture.h"
#include "framework/core/MainManager.h"
#include "framework/menu/MenuFixture.h"
#include "framework/pool/PoolElement.h"
#include "framework/pool/PoolingManager.h"
#include "framework/pool/ScriptablePooling.h"

class PoolFixture : private menu_test::EditedData, public FrameworkFixture {
  protected:
    using PoolID = VX::Managers::Pool::PoolID;

    PoolFixture() : FrameworkFixture(EmptyClub(*this)) {
        engine.Scenes().Register("Level", "Level", [](engine::Scene& scene) {
            scene.AddRoot(std::make_unique<engine::SceneObject>("LevelRoot"));
        });
        UseEmptyClub();
    }

    /// The table the manager scene uses, loaded now so that a test can change it before Boot.
    VX::Managers::Pool::ScriptablePooling& Table() {
        return engine.Assets().Load<VX::Managers::Pool::ScriptablePooling>("ScriptablePooling");
    }
    VX::Managers::Pool::PoolObject& Entry(PoolID poolId) {
        return Table().poolObjects.at(static_cast<std::size_t>(poolId));
    }

    VX::Managers::Pool::PoolingManager& Pools() {
        return VX::Managers::MainManager::Instance(engine).PoolingManager();
    }
    engine::SceneObject& Holder() { return *Pools().PoolParent(); }

    /// The root of the level scene, loaded on first use.
    engine::SceneObject& LevelRoot() {
        if (!engine.Scenes().GetScene("Level")) {
            engine.Scenes().LoadScene("Level", engine::LoadSceneMode::Additive);
        }
        return *engine.Scenes().GetScene("Level")->Find("LevelRoot");
    }

    /// `count` requests of one pool, in order.
    std::vector<engine::SceneObject*> TakeMany(PoolID poolId, int count) {
        std::vector<engine::SceneObject*> taken;
        for (int i = 0; i < count; ++i) {
            taken.push_back(Pools().GetGameObjectById(poolId));
        }
        return taken;
    }

    static std::filesystem::path EmptyClub(menu_test::EditedData& data) {
        data.Change("scenes/Levels/Club.json",
                    [](nlohmann::json& club) { club["objects"] = nlohmann::json::array(); });
        return data.Folder();
    }

    static VX::Managers::Pool::PoolElement& ElementOf(engine::SceneObject& copy) {
        return *copy.GetComponent<VX::Managers::Pool::PoolElement>();
    }
};
