// The non-template parts of SimpleCallback: binding free functions.
#include "framework/events/SimpleCallback.h"

namespace VX::Managers::Events {

SimpleCallback::SimpleCallback(Function function) : thunk(&CallFunction) {
    if (function == nullptr) {
        throw NullReferenceError("callback bound to a null function");
    }
    StoreCode(function);
}

void SimpleCallback::CallFunction(void* /*self*/, Code code, EventArgs* args) {
    LoadCode<Function>(code)(args);
}

}  // namespace VX::Managers::Events
