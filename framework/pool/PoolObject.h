// One row of the pool table: the template of a pool's copies, the pool's name,
// how many copies start-up makes and whether copies return when deactivated.
#pragma once

#include <string>

#include "engine/core/Template.h"

namespace engine {
class Fields;
}

namespace VX::Managers::Pool {

struct PoolObject {
    /// Its root carries a PoolElement.
    const engine::Template* objectPrefab = nullptr;
    /// The name of the pool's PoolID value, e.g. "Puff".
    std::string poolName;
    /// Copies made at start-up; 0 and below make none.
    int objectCount = 0;
    bool goBackOnDisable = false;

    void Describe(engine::Fields& fields);
};

}  // namespace VX::Managers::Pool
