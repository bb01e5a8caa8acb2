// The out-of-line error of reading an event record.
#include "framework/events/EventArgs.h"

namespace VX::Managers::Events::detail {

void ThrowMissingRecord(const EventArgs* args) {
    throw NullReferenceError(args == nullptr ? "event raised without a record"
                                             : "event record of an unexpected kind");
}

}  // namespace VX::Managers::Events::detail
