// Game-wide settings, loaded from the resource folder "Managers".
#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "framework/core/ControllerType.h"

namespace VX {

class EditorGameSettings : public engine::Asset {
  public:
    /// None starts a level at once; any other value waits for the first hold.
    ControllerType controllerType = ControllerType::None;
    bool startFromGameScene = false;
    bool ActivateDebugger = false;
    /// Seconds before the fail panel shows.
    float failPanelAppearTime = 0;
    /// Seconds before the win panel shows.
    float successPanelAppearTime = 0;

    void Describe(engine::Fields& fields) override {
        fields.Add("controllerType", controllerType);
        fields.Add("startFromGameScene", startFromGameScene);
        fields.Add("ActivateDebugger", ActivateDebugger);
        fields.Add("failPanelAppearTime", failPanelAppearTime);
        fields.Add("successPanelAppearTime", successPanelAppearTime);
    }
};

}  // namespace VX
