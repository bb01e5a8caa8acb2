// The store's lock and the backup's lock refuse with their own error types.
#include "app/sdl/RefusedRun.h"

#include "app/sdl/Options.h"
#include "engine/base/Log.h"
#include "engine/prefs/sqlite/StoreBackup.h"
#include "engine/prefs/sqlite/StoreLock.h"

namespace danceclub {

int RefuseRun(const std::exception& error) {
    engine::Log::Error(error.what());
    const bool held = dynamic_cast<const engine::StoreInUseError*>(&error) != nullptr ||
                      dynamic_cast<const engine::BackupStoreInUseError*>(&error) != nullptr;
    return held ? kExitStoreInUse : kExitUsage;
}

}  // namespace danceclub
