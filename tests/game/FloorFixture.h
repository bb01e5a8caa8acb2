// Boots the real game up to the club's dance floor, with the dancer points a test
// stores beforehand, and reaches the floor's controllers from there.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UserInterface.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"
#include "framework/pool/PoolingManager.h"
#include "game/floor/Area.h"
#include "game/floor/AreaController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/DancerPoint.h"
#include "game/floor/Level.h"
#include "tests/game/GameFixture.h"

class FloorFixture : public GameFixture<> {
  protected:
    /// Stores each {point, level} before the game starts.
    void StorePoints(std::initializer_list<std::pair<int, int>> points) {
        for (const auto& [point, level] : points) {
            Store().SetInt(Game::DancerPoint::LevelKey(point), level);
        }
    }

    /// Stores levels[i] for point i.
    void StoreFloor(const std::vector<int>& levels) {
        for (std::size_t point = 0; point < levels.size(); ++point) {
            Store().SetInt(Game::DancerPoint::LevelKey(static_cast<int>(point)), levels[point]);
        }
    }

    /// Start-up up to the loaded club, its floor rebuilt from the store.
    void BootToFloor() {
        Boot(90);
        ASSERT_NE(engine.Scenes().GetScene("Club"), nullptr);
    }

    /// The club loaded and started by the first tap.
    void StartClub() {
        BootToFloor();
        Tap();
        ASSERT_TRUE(Floor().GameStarted());
    }

    /// A press and release at the centre of the screen in one frame.
    void Tap() {
        engine.Ui().Pointer().Press({360, 640});
        engine.Ui().Pointer().Release({360, 640});
        Steps(1);
    }

    Game::DancerController& Floor() { return Level::Active(engine).Dancers(); }
    Game::AreaController& Areas() { return Level::Active(engine).Areas(); }
    Game::Area& ActiveArea() { return *Areas().ActiveArea(); }
    VX::Managers::Pool::PoolingManager& Pools() {
        return VX::Managers::MainManager::Instance(engine).PoolingManager();
    }
    void Raise(VX::Managers::Events::EventTypes event,
               VX::Managers::Events::EventArgs* args = nullptr) {
        VX::Managers::MainManager::Instance(engine).EventManager().InvokeEvent(event, args);
    }

    /// The dancers' levels in placement order.
    std::vector<int> LevelsInOrder() {
        std::vector<int> levels;
        for (const auto& dancer : Floor().Dancers()) {
            levels.push_back(dancer->DancerLevel());
        }
        return levels;
    }
    /// The dancers' points in placement order.
    std::vector<int> PointsInOrder() {
        std::vector<int> points;
        for (const auto& dancer : Floor().Dancers()) {
            points.push_back(dancer->AssignedPointID());
        }
        return points;
    }
    /// The stored level of points 0 ... count - 1.
    std::vector<int> StoredLevels(int count) {
        std::vector<int> levels;
        for (int point = 0; point < count; ++point) {
            levels.push_back(Store().GetInt(Game::DancerPoint::LevelKey(point), -99));
        }
        return levels;
    }
};
