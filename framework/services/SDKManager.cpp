// Level progress as analytics events; the completion is reported before the
// level flow advances the stored index, so it names the index as read then.
#include "framework/services/SDKManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"

namespace VX::Managers {

using Events::EventTypes;
using Events::SimpleCallback;

void SDKManager::Initialize() {
    if (isInitialized) {
        return;
    }
    GetEngine().Analytics().Initialize();
    Events::EventManager& bus = MainManager::Instance().EventManager();
    bus.Register(EventTypes::LevelStart, SimpleCallback(this, &SDKManager::LogLevelStartEvent),
                 false);
    bus.Register(EventTypes::LevelFail, SimpleCallback(this, &SDKManager::LogLevelFailEvent),
                 false);
    bus.Register(EventTypes::LevelSuccess, SimpleCallback(this, &SDKManager::LogLevelCompleteEvent),
                 false);
    isInitialized = true;
}

void SDKManager::LogLevelStartEvent(Events::EventArgs*) {
    GetEngine().Analytics().NewProgressionEvent(engine::ProgressionStatus::Start,
                                                "Level" + std::to_string(StoredLevel() + 1LL));
}

void SDKManager::LogLevelFailEvent(Events::EventArgs*) {
    GetEngine().Analytics().NewProgressionEvent(engine::ProgressionStatus::Fail,
                                                "Level" + std::to_string(StoredLevel() + 1LL));
}

void SDKManager::LogLevelCompleteEvent(Events::EventArgs*) {
    GetEngine().Analytics().NewProgressionEvent(engine::ProgressionStatus::Complete,
                                                "Level" + std::to_string(StoredLevel()));
}

int SDKManager::StoredLevel() const {
    return GetEngine().Preferences().GetInt("Level", 0);
}

}  // namespace VX::Managers
