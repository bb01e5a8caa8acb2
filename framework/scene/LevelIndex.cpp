// Reading the level counter from the engine's store.
#include "framework/scene/LevelIndex.h"

#include "engine/prefs/PreferenceStore.h"

namespace VX::Managers::Scene {

int StoredLevelIndex(engine::PreferenceStore& store) {
    return store.GetInt(levelIndexKey, 0);
}

}  // namespace VX::Managers::Scene
