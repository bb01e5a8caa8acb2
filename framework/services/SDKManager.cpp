// Level progress as analytics events; the completion is reported before the
// level flow advances the stored index, so it names the index as read then.
#include "framework/services/SDKManager.h"

#include <string>

#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/scene/LevelIndex.h"

namespace VX::Managers {

using Events::EventTypes;

void SDKManager::Initialize() {
    if (isInitialized) {
        return;
    }
    GetEngine().Analytics().Initialize();
    Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::LevelStart>(this, &SDKManager::LogLevelStartEvent, false);
    bus.Listen<EventTypes::LevelFail>(this, &SDKManager::LogLevelFailEvent, false);
    bus.Listen<EventTypes::LevelSuccess>(this, &SDKManager::LogLevelCompleteEvent, false);
    isInitialized = true;
}

void SDKManager::LogLevelStartEvent() {
    Report(engine::ProgressionStatus::Start, 1);
}

void SDKManager::LogLevelFailEvent() {
    Report(engine::ProgressionStatus::Fail, 1);
}

void SDKManager::LogLevelCompleteEvent() {
    Report(engine::ProgressionStatus::Complete, 0);
}

void SDKManager::Report(engine::ProgressionStatus status, int offset) {
    // In 64 bits: an edited save may hold the largest int.
    const long long level =
        Scene::StoredLevelIndex(GetEngine().Preferences()) + static_cast<long long>(offset);
    GetEngine().Analytics().NewProgressionEvent(status, "Level" + std::to_string(level));
}

}  // namespace VX::Managers
