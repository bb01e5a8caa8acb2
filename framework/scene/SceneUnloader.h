// The start-up scene's routine: clears stray scenes, makes sure the manager
// scene is loaded, has the hub initialized and removes the start-up scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace VX::Managers::Scene {

class SceneUnloader : public engine::Component {
  public:
    void OnStart() override;
    engine::Routine UnloadScenes();
};

}  // namespace VX::Managers::Scene
