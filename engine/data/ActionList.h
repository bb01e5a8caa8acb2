// A list of calls written in data: each names an object and an operation one of
// its components offers. Checked once the file is built, run in listed order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Fields;

class ActionCall {
  public:
    /// Calls the operation on the first component of the target that offers it; throws
    /// std::runtime_error when the target is gone or offers no such operation.
    void Invoke() const;

    /// {"target": {"$object": "Path"}, "action": "Name"}.
    void Describe(Fields& fields);

  private:
    Ref<SceneObject> target;
    std::string action;
};

/// Written in data as a JSON array of calls.
using ActionList = std::vector<ActionCall>;

/// Runs every call in order; an error ends the list there and goes to the caller.
void InvokeActions(const ActionList& actions);

}  // namespace engine
