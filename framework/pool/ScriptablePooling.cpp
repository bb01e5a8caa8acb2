// The pool table's fields as data files name them.
#include "framework/pool/ScriptablePooling.h"

#include "engine/data/Fields.h"

namespace VX::Managers::Pool {

void ScriptablePooling::Describe(engine::Fields& fields) {
    fields.Add("poolObjects", poolObjects);
}

}  // namespace VX::Managers::Pool
