// Reset and wipe over the upgradable entries, in list order.
#include "framework/core/ScriptableLoader.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/IUpgradable.h"

namespace VX {

using Utility::IncrementalIdle::IUpgradable;

// Walks the same asset list for two jobs, reloading upgrade progress after a level load and
// erasing it on request; the cast yields null for entries of other kinds and for empty ones.
void ScriptableLoader::OnSceneLoadComplete() {
    for (engine::Asset* script : scripts) {
        if (auto* upgradable = dynamic_cast<IUpgradable*>(script)) {
            upgradable->Reset();
        }
    }
}

void ScriptableLoader::resetAll() {
    // Must come before the loop: clear() stores each upgrade's first-level state, which a later
    // DeleteAll would erase again.
    GetEngine().Preferences().DeleteAll();
    for (engine::Asset* script : scripts) {
        if (auto* upgradable = dynamic_cast<IUpgradable*>(script)) {
            upgradable->clear();
        }
    }
}

}  // namespace VX
