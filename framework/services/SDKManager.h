// Starts the analytics layer and reports level progress to it: a start, fail or
// completion event named "Level" and the level's number.
#pragma once

#include "framework/core/MonoSingleton.h"
#include "framework/events/EventArgs.h"

namespace VX::Managers {

class SDKManager : public MonoSingleton<SDKManager> {
  public:
    /// Runs once; later calls do nothing.
    void Initialize();

    void LogLevelStartEvent(Events::EventArgs* args);
    void LogLevelFailEvent(Events::EventArgs* args);
    void LogLevelCompleteEvent(Events::EventArgs* args);

  private:
    /// The stored level index ("Level", 0 when absent).
    int StoredLevel() const;

    bool isInitialized = false;
};

}  // namespace VX::Managers
