// Runs a list of calls written in data, for an animation or a control to trigger.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"

namespace VX::Utility {

class VXEventTrigger : public engine::Component {
  public:
    /// Runs every call of myEvent in its listed order.
    void Raise() { engine::InvokeActions(myEvent); }

    void Describe(engine::Fields& fields) override;
    void DescribeActions(engine::Actions& actions) override;

  private:
    engine::ActionList myEvent;
};

}  // namespace VX::Utility
