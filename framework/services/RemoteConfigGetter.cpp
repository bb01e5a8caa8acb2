// The variables are data assets that live for the whole run, so plain pointers
// to them stay valid.
#include "framework/services/RemoteConfigGetter.h"

#include "engine/data/Fields.h"
#include "framework/core/MainManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/events/EventManager.h"
#include "framework/services/ScriptableVariable.h"

void RemoteConfigGetter::Describe(engine::Fields& fields) {
    fields.Add("variables", variables);
}

void RemoteConfigGetter::Initialize() {
    VX::Managers::MainManager::Instance(GetEngine())
        .EventManager()
        .Listen<VX::Managers::Events::EventTypes::LevelLoaded>(
            this, &RemoteConfigGetter::OnLevelLoaded, false);
    // The first refresh happens here, so the variables do not wait for a level to load before they
    // ask for their values.
    GetVariablesFromRemote();
}

void RemoteConfigGetter::GetVariablesFromRemote() {
    for (ScriptableVariable* variable : variables) {
        // An empty entry ends the pass with an exception: the variables before it have already
        // been refreshed, while those after it keep the values they had.
        if (!variable) {
            throw VX::NullReferenceError(Description() + ": an empty entry in variables");
        }
        variable->GetFromRemote();
    }
}

void RemoteConfigGetter::OnLevelLoaded() {
    GetVariablesFromRemote();
}
