// Reading the level counter from the engine's store.
#include "framework/scene/LevelIndex.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace VX::Managers::Scene {

int StoredLevelIndex() {
    return engine::Engine::Get().Preferences().GetInt(levelIndexKey, 0);
}

}  // namespace VX::Managers::Scene
