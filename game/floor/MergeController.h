// Answers a bought merge: three dancers of one level leave the floor and one of
// the next level takes the lowest empty point.
#pragma once

#include "engine/core/Component.h"
#include "framework/core/IInitializable.h"

namespace Game {

class MergeController : public engine::Component, public VX::IInitializable {
  public:
    void Initialize() override;
    /// The merge step: the one place where a merge happens, new dancer included.
    void requestMerge();
};

}  // namespace Game
