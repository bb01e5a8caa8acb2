// A level root for the framework tests: its floor answers are whatever the test sets, and it
// makes itself the running level in the priority pass, as a game's level root does.
#pragma once

#include "framework/core/MainManager.h"
#include "framework/core/VXBehaviour.h"
#include "framework/incremental_idle/IUpgradeConditions.h"
#include "framework/scene/GameManager.h"

class TestFloor : public VX::VXBehaviour,
                  public VX::GameMechanics::IncrementalIdle::IUpgradeConditions {
  public:
    bool emptyPoint = true;
    bool triple = true;

    void OnSceneLoadComplete() override {
        VX::Managers::MainManager::Instance(GetEngine()).GameManager().ActiveLevel = this;
    }
    bool HasEmptyDancerPoint() const override { return emptyPoint; }
    bool HasMergeableTriple() const override { return triple; }
};
