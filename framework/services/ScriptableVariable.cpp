// Each variable asks the hub's remote values for its own kind.
#include "framework/services/ScriptableVariable.h"

#include "engine/data/Fields.h"
#include "framework/core/MainManager.h"
#include "framework/services/RemoteConfigManager.h"

namespace {

// Reaches the hub through the asset's own engine and looks it up on every call, so a variable
// keeps no reference to the manager.
VX::Utility::RemoteConfigManager& Remote(const engine::Asset& variable) {
    return VX::Managers::MainManager::Instance(variable.GetEngine()).RemoteConfigManager();
}

}  // namespace

void ScriptableVariable::Describe(engine::Fields& fields) {
    fields.Add("name", name);
}

// The base call adds the lookup key; without it only the value would be described.
void BoolVariable::Describe(engine::Fields& fields) {
    ScriptableVariable::Describe(fields);
    fields.Add("value", value);
}

// The answer overwrites the value that served as the default, so a later refresh falls back on the
// last answer, not on the value first stored in the asset.
void BoolVariable::GetFromRemote() {
    value = Remote(*this).GetBoolConfig(name, value);
}

void FloatVariable::Describe(engine::Fields& fields) {
    ScriptableVariable::Describe(fields);
    fields.Add("value", value);
}

void FloatVariable::GetFromRemote() {
    value = Remote(*this).GetFloatConfig(name, value);
}

void IntVariable::Describe(engine::Fields& fields) {
    ScriptableVariable::Describe(fields);
    fields.Add("value", value);
}

void IntVariable::GetFromRemote() {
    value = Remote(*this).GetIntConfig(name, value);
}
