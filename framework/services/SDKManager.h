// Starts the analytics layer and reports level progress. Reporting arrives with
// the services layer; for now it only keeps its run-once guard.
#pragma once

#include "framework/core/MonoSingleton.h"

namespace VX::Managers {

class SDKManager : public MonoSingleton<SDKManager> {
  public:
    /// Runs once; later calls do nothing.
    void Initialize() {
        if (isInitialized) {
            return;
        }
        isInitialized = true;
    }

  private:
    bool isInitialized = false;
};

}  // namespace VX::Managers
