// The level root's step in the priority pass.
#include "game/Level.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/core/IInitializable.h"
#include "framework/core/MainManager.h"
#include "framework/scene/GameManager.h"

// Makes the loaded level the running one, then starts its controllers. ActiveLevel is set first,
// so code run from a controller's Initialize already finds this level there.
void Level::OnSceneLoadComplete() {
    VX::Managers::MainManager::Instance().GameManager().ActiveLevel = this;
    RunInitializer();
}

void Level::RunInitializer() {
    std::vector<VX::IInitializable*> controllers;
    GetObject().GetComponentsInChildren(controllers);
    // The list is complete before the first Initialize runs, so a component that an Initialize
    // adds is not started by this pass.
    for (VX::IInitializable* controller : controllers) {
        controller->Initialize();
    }
}
