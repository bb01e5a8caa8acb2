// Pools of scene objects keyed by pool id. The pool table arrives with the
// level cycle; until then there is nothing to create at start-up.
#pragma once

#include "engine/core/Component.h"

namespace VX::Managers::Pool {

class PoolingManager : public engine::Component {
  public:
    void Initialize() {}
};

}  // namespace VX::Managers::Pool
