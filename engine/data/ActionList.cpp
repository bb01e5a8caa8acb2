// Finding a call's operation on its target, at load time to check it and at each run.
#include "engine/data/ActionList.h"

#include <stdexcept>

#include "engine/core/Actions.h"
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

// Asks the components in index order, each with a fresh Actions for the name, and stops at the
// first that fills it. The result is empty when none does. The load check and each run both go
// through here, so they choose by the same rule.
std::function<void()> FindAction(SceneObject& object, const std::string& name) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Actions actions(name);
        object.GetComponentAt(i).DescribeActions(actions);
        if (actions.Found()) {
            return actions.Found();
        }
    }
    return {};
}

}  // namespace

void ActionCall::Describe(Fields& fields) {
    fields.Add("target", target);
    fields.Add("action", action);
    // The deferred check holds `this`, so the call must stay at its address until the context has
    // resolved its deferred work.
    LoadContext& context = fields.Context();
    // Runs after the target's own reference has been resolved.
    context.Defer([this, &context] {
        if (!target) {
            throw context.Error("an action call needs a target");
        }
        // Only looks the operation up; the function found is dropped uncalled.
        if (!FindAction(*target.Get(), action)) {
            throw context.Error("object \"" + target->GetName() + "\" offers no action \"" +
                                action + "\"");
        }
    });
}

void ActionCall::Invoke() const {
    SceneObject* object = target.Get();
    if (!object) {
        throw std::runtime_error("action \"" + action + "\": its target is gone");
    }
    // Looked up on each run instead of kept from loading, so the components the target has now
    // decide.
    const std::function<void()> function = FindAction(*object, action);
    if (!function) {
        throw std::runtime_error("object \"" + object->GetName() + "\" offers no action \"" +
                                 action + "\"");
    }
    function();
}

void InvokeActions(const ActionList& actions) {
    for (const ActionCall& call : actions) {
        call.Invoke();
    }
}

}  // namespace engine
