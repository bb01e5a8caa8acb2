// Resets the listed upgrades after each level load; can also wipe all progress.
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "framework/core/VXBehaviour.h"

namespace VX {

class ScriptableLoader : public VXBehaviour {
  public:
    /// Entries that are IUpgradable are acted on; others are skipped.
    std::vector<engine::Asset*> scripts;

    void OnSceneLoadComplete() override;
    /// Deletes every stored key, then clears each upgradable entry.
    void resetAll();

    void Describe(engine::Fields& fields) override {
        VXBehaviour::Describe(fields);
        fields.Add("scripts", scripts);
    }
};

}  // namespace VX
