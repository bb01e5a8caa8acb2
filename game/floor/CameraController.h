// Shows the camera viewpoint of the current area level.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/core/IInitializable.h"

namespace VX::GameMechanics::IncrementalIdle {
class UpgradeItemData;
}

class CameraController : public engine::Component, public VX::IInitializable {
  public:
    void Initialize() override;
    /// Only viewpoint `indx` stays active.
    void setCam(int indx);
    void onAreaUpgraded();

    /// The active viewpoint, or null.
    engine::SceneObject* ActiveViewpoint() const;

    void Describe(engine::Fields& fields) override;

  private:
    std::vector<engine::Ref<engine::SceneObject>> vCams;
    VX::GameMechanics::IncrementalIdle::UpgradeItemData* areaUpgradeData = nullptr;
};
