// The trigger's data and the operation it offers.
#include "framework/menu/VXEventTrigger.h"

#include "engine/core/Actions.h"
#include "engine/data/Fields.h"

namespace VX::Utility {

void VXEventTrigger::Describe(engine::Fields& fields) {
    fields.Add("myEvent", myEvent);
}

void VXEventTrigger::DescribeActions(engine::Actions& actions) {
    actions.Add("Raise", [this] { Raise(); });
}

}  // namespace VX::Utility
