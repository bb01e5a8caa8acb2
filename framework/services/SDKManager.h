// Starts the analytics layer and reports level progress to it: a start, fail or
// completion event named "Level" and the level's number.
#pragma once

#include "engine/platform/Analytics.h"
#include "framework/core/MonoSingleton.h"

namespace VX::Managers {

class SDKManager : public MonoSingleton<SDKManager> {
  public:
    /// Runs once; later calls do nothing.
    void Initialize();

    void LogLevelStartEvent();
    void LogLevelFailEvent();
    void LogLevelCompleteEvent();

  private:
    /// An event named "Level" and the stored level index ("Level", 0 when absent) plus `offset`.
    void Report(engine::ProgressionStatus status, int offset);

    bool isInitialized = false;
};

}  // namespace VX::Managers
