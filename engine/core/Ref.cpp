// The out-of-line part of Ref<T>: the error for following an empty one.
#include "engine/core/Ref.h"

#include <string>

#include "engine/core/TypeName.h"

namespace engine::detail {

void ThrowEmptyRef(const std::type_info& type, bool neverSet) {
    throw NullReferenceError("empty Ref<" + Demangle(type) +
                             ">: " + (neverSet ? "it was never set" : "its target is destroyed"));
}

}  // namespace engine::detail
