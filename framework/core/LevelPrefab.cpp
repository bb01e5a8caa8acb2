// The level object's one line in the initialization pass.
#include "framework/core/LevelPrefab.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace VX {

void LevelPrefab::OnSceneLoadComplete() {
    engine::Log::Info("Initalized Level: " + GetObject().GetName());
}

}  // namespace VX
