// The pool table row's fields as data files name them.
#include "framework/pool/PoolObject.h"

#include "engine/data/Fields.h"

namespace VX::Managers::Pool {

void PoolObject::Describe(engine::Fields& fields) {
    fields.Add("objectPrefab", objectPrefab);
    fields.Add("poolName", poolName);
    fields.Add("objectCount", objectCount);
    fields.Add("goBackOnDisable", goBackOnDisable);
}

}  // namespace VX::Managers::Pool
