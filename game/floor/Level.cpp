// The level root's step in the priority pass, and the floor's answers for the
// upgrade buttons.
#include "game/floor/Level.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "framework/core/IInitializable.h"
#include "framework/core/MainManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/core/Required.h"
#include "framework/scene/GameManager.h"
#include "game/floor/AreaController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/LevelMenu.h"

// Makes a loaded level reachable through the hub and serves its dancer and area controllers to
// other code. OnSceneLoadComplete fills both refs before it runs the initializers, since an
// initializer may ask the running level for a controller. Dancers and Areas throw when their
// controller is absent, while the two upgrade questions answer false instead.
Level& Level::Active(engine::Engine& engine) {
    auto* level = dynamic_cast<Level*>(
        VX::Managers::MainManager::Instance(engine).GameManager().ActiveLevel.Get());
    if (level == nullptr) {
        throw VX::NullReferenceError("no level is running");
    }
    return *level;
}

void Level::OnSceneLoadComplete() {
    // Comes first because Active throws while the hub has no game level, and code run from the
    // initializers below may call it.
    VX::Managers::MainManager::Instance(GetEngine()).GameManager().ActiveLevel = this;
    DancerController = GetObject().GetComponentInChildren<Game::DancerController>();
    AreaController = GetObject().GetComponentInChildren<Game::AreaController>();
    RunInitializer();
    if (auto* menu = GetEngine().FindFirstActive<Game::LevelMenu>()) {
        menu->Initialize();
    }
}

void Level::RunInitializer() {
    std::vector<VX::IInitializable*> controllers;
    GetObject().GetComponentsInChildren(controllers);
    // The list is complete before the first Initialize runs, so a component added by an
    // initializer is not visited in this pass.
    for (VX::IInitializable* controller : controllers) {
        controller->Initialize();
    }
}

Game::DancerController& Level::Dancers() const {
    return VX::Required(DancerController, *this, "DancerController");
}

Game::AreaController& Level::Areas() const {
    return VX::Required(AreaController, *this, "AreaController");
}

// A level without a floor has no free point and no triple: the buttons then sell neither.
bool Level::HasEmptyDancerPoint() const {
    return AreaController && AreaController->RequestNewDancerPoint() != nullptr;
}

bool Level::HasMergeableTriple() const {
    // The size is the whole test: any count other than three, an empty result included, means no
    // merge.
    return DancerController && DancerController->FindMergableDancers().mergedDancers.size() == 3;
}
