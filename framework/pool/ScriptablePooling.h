// The pool table: entry i configures the pool whose PoolID value is i.
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "framework/pool/PoolObject.h"

namespace VX::Managers::Pool {

class ScriptablePooling : public engine::Asset {
  public:
    /// In PoolID order, each named after its value.
    std::vector<PoolObject> poolObjects;

    void Describe(engine::Fields& fields) override;
};

}  // namespace VX::Managers::Pool
